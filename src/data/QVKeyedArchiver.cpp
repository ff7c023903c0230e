/*
 * Chains the coder, the JSON writer, the cipher and the property list to store a dictionary, and
 * runs the same chain backwards to load it. Each step needs the result of the one before, so the
 * first null ends the call. Both directions must use the same key and the same entry name.
 */
#include "data/QVKeyedArchiver.h"

#include "data/QVCoder.h"
#include "data/QVEncryptRC4.h"
#include "data/QVError.h"
#include "data/QVJSON.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

using engine::Dictionary;
using engine::String;

namespace quenvale {

namespace {
const char* const kArchiveKey = "kQVKeyedArchiverKey";
}

bool QVKeyedArchiver::archiveDictionarytoFile(Dictionary* dictionary, String* key, String* path)
{
    if (!dictionary || !key || !path) {
        engine::log("QVKeyedArchiver::archiveDictionarytoFile param can't be NULL");
        return false;
    }
    // This step comes before the JSON one because the writer refuses integer keys and records; the
    // coder turns keys into text and records into marked dictionaries.
    Dictionary* plain = QVCoder::getEncodeDictionary(dictionary);
    QVError* error = nullptr;
    String* json = QVJSON::create()->stringWithObject(plain, &error);
    if (!json || error) {
        engine::log("Json encode error");
        return false;
    }
    String* cipherText = QVEncryptRC4::encrypt(json, key);
    if (!cipherText)
        return false;
    Dictionary* file = Dictionary::create();
    file->setObject(cipherText, kArchiveKey);
    // The property list replaces the file atomically and logs the reason when it cannot.
    return engine::PropertyList::writeDictionary(file, path->getString());
}

Dictionary* QVKeyedArchiver::unarchiveFromFile(String* key, String* path)
{
    if (!key || !path || !engine::FileUtils::getInstance()->isFileExist(path->getString()))
        return nullptr;
    Dictionary* file = engine::PropertyList::readDictionary(path->getString());
    auto* cipherText = file ? engine::refCast<String>(file->objectForKey(kArchiveKey)) : nullptr;
    if (!cipherText || cipherText->length() == 0)
        return nullptr;
    String* json = QVEncryptRC4::decrypt(cipherText, key);
    auto* tree = json ? engine::refCast<Dictionary>(QVJSON::create()->objectWithString(json))
                      : nullptr;
    // Deciphering with another key still yields a string, so a wrong key shows up here, when the
    // text does not parse to a dictionary.
    if (!tree) {
        engine::log("QVKeyedArchiver::unarchiveFromFile no dic found");
        return nullptr;
    }
    return QVCoder::getDecodeDictionary(tree);
}

} // namespace quenvale
