/*
 * Saves a dictionary as JSON, enciphered with RC4, turned into base64 and stored as the single
 * text of a property list, and reads it back through the same steps in reverse. A save either runs
 * wholly in the calling thread or makes the JSON there and leaves the enciphering and writing to
 * the background writer. For that second way the property list is prepared beforehand as two
 * halves, so the writer's thread handles only standard strings. Loading tries the file, then an
 * interrupted write if the file is missing, then the backup, and the caller's complete function
 * must accept what was read.
 */
#include "formats/QVKeyedArchiver.h"

#include <cstdio>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "formats/QVBase64Encode.h"
#include "formats/QVCoder.h"
#include "formats/QVEncryptRC4.h"
#include "formats/QVError.h"
#include "formats/QVJSON.h"

using engine::Dictionary;
using engine::String;

namespace quenvale {

namespace {

// Both ways of saving and the reader share this key; with another value, files already saved would
// no longer be found readable.
const char* const kArchiveKey = "kQVKeyedArchiverKey";
constexpr const char* kUnreadableSuffix = ".unreadable";

// The property list around the cipher text, as the engine writes it, split where the text
// goes: the writer's thread may not use the engine's objects, so it joins the halves.
struct FileText {
    std::string before;
    std::string after;
};

// Built once, on the first call, with engine objects, so that call must come from a thread that
// may use them; archiveJsonInBackground makes it before handing over the work.
std::shared_ptr<const FileText> fileText()
{
    static const std::shared_ptr<const FileText> text = [] {
        const char* const placeholder = "@";
        Dictionary* file = Dictionary::create();
        file->setObject(String::create(placeholder), kArchiveKey);
        std::string xml = engine::PropertyList::toXml(file);
        // Searching for the placeholder between > and < finds an element whose whole text it is,
        // not a stray @ elsewhere. With a match at 120, before is the first 121 bytes, ending in
        // >, and after starts at 122, with the < of the closing tag.
        size_t at = xml.find(std::string(">") + placeholder + "<");
        auto halves = std::make_shared<FileText>();
        halves->before = xml.substr(0, at + 1);
        halves->after = xml.substr(at + 2);
        return halves;
    }();
    return text;
}

// Runs on the writer's thread.
std::string encipheredFile(const QVKeyedArchiver::JsonPieces& json, const std::string& key, const FileText& around)
{
    std::string plain;
    size_t size = 0;
    // The pieces are joined before enciphering because RC4 runs as one key stream over the whole
    // text; decrypting the file as a unit needs the same.
    for (const auto& piece : json)
        size += piece->size();
    plain.reserve(size);
    for (const auto& piece : json)
        plain += *piece;
    auto* bytes = reinterpret_cast<unsigned char*>(&plain[0]);
    // Enciphers in place: from here on plain holds cipher text, which bytes still points to.
    QVEncryptRC4::crypt(reinterpret_cast<const unsigned char*>(key.data()), key.size(), bytes, plain.size());
    std::string file;
    // Base64 makes 4 characters of 3 bytes, and the extra 4 cover rounding and padding: 10 bytes
    // need 16 characters, and 10 * 4 / 3 + 4 gives 17.
    file.reserve(around.before.size() + plain.size() * 4 / 3 + 4 + around.after.size());
    file += around.before;
    // Base64 has no character that XML must escape, so the text can go straight between the
    // halves.
    QVBase64Encode::encodeInto(bytes, plain.size(), file);
    file += around.after;
    return file;
}

// A kill between the two renames of an older rotation left the file missing and the whole
// new one under its temporary name: that one is newer than the backup, so it takes the
// file's place.
bool adoptInterruptedWrite(String* key, const std::string& path, const std::function<bool(Dictionary*)>& complete)
{
    for (const std::string& candidate : engine::DurableFile::interruptedWrites(path)) {
        Dictionary* stored = QVKeyedArchiver::unarchiveFromFile(key, String::create(candidate));
        // The rename comes last, so a candidate that cannot be read or is not complete never takes
        // the file's place; it is left where it is and the next one is tried.
        if (stored && complete(stored) && std::rename(candidate.c_str(), path.c_str()) == 0) {
            engine::log("QVKeyedArchiver: %s is missing; reading the newer save %s", path.c_str(), candidate.c_str());
            return true;
        }
    }
    return false;
}

} // namespace

// Does all the work before returning and, unlike the background way, names no backup path.
bool QVKeyedArchiver::archiveDictionarytoFile(Dictionary* dictionary, String* key, String* path)
{
    if (!dictionary || !key || !path) {
        engine::log("QVKeyedArchiver::archiveDictionarytoFile param can't be NULL");
        return false;
    }
    std::string json;
    if (!jsonOfDictionary(dictionary, json))
        return false;
    String* cipherText = QVEncryptRC4::encrypt(String::create(json), key);
    if (!cipherText)
        return false;
    Dictionary* file = Dictionary::create();
    file->setObject(cipherText, kArchiveKey);
    // The property list replaces the file atomically and logs the reason when it cannot.
    return engine::PropertyList::writeDictionary(file, path->getString());
}

// Leaves json untouched on failure. On success it holds its own copy of the text, which outlives
// the autoreleased String and may go to another thread.
bool QVKeyedArchiver::jsonOfDictionary(Dictionary* dictionary, std::string& json)
{
    Dictionary* plain = QVCoder::getEncodeDictionary(dictionary);
    QVError* error = nullptr;
    String* text = QVJSON::create()->stringWithObject(plain, &error);
    if (!text || error) {
        engine::log("Json encode error");
        return false;
    }
    json = text->getString();
    return true;
}

// The pieces must form one JSON text when joined in order. With an empty key nothing is queued:
// the ticket is empty and completion is dropped without being called.
engine::BackgroundFileWriter::Ticket QVKeyedArchiver::archiveJsonInBackground(JsonPieces json,
    const std::string& key, const std::string& path, engine::BackgroundFileWriter::Completion completion)
{
    if (key.empty()) {
        engine::log("QVKeyedArchiver::archiveJsonInBackground needs a key to write \"%s\"", path.c_str());
        return engine::BackgroundFileWriter::Ticket();
    }
    std::shared_ptr<const FileText> around = fileText();
    // The closure owns or shares everything it needs, so the caller's arguments may go away before
    // the writer runs it.
    auto contents = [json = std::move(json), key, around] { return encipheredFile(json, key, *around); };
    return engine::BackgroundFileWriter::getInstance()->write(path, std::move(contents), backupPath(path),
        std::move(completion));
}

// Returns an empty ticket when the dictionary is null or has no JSON form; an empty key is refused
// in archiveJsonInBackground.
engine::BackgroundFileWriter::Ticket QVKeyedArchiver::archiveDictionaryInBackground(Dictionary* dictionary,
    const std::string& key, const std::string& path)
{
    std::string json;
    if (!dictionary || !jsonOfDictionary(dictionary, json))
        return engine::BackgroundFileWriter::Ticket();
    return archiveJsonInBackground({std::make_shared<const std::string>(std::move(json))}, key, path);
}

// Returns null, with Source::None, when neither the file nor the backup is readable and complete.
// complete is never called with null.
Dictionary* QVKeyedArchiver::unarchiveFromFileOrBackup(const std::string& key, const std::string& path,
    const std::function<bool(Dictionary*)>& complete, Source* source)
{
    String* keyText = String::create(key);
    bool present = engine::FileUtils::getInstance()->isFileExist(path);
    // Interrupted writes are considered only when the file is missing; one that exists but cannot
    // be read leads straight to the backup. An adopted write now lies at path and is read from
    // there below.
    if (!present)
        present = adoptInterruptedWrite(keyText, path, complete);
    Dictionary* stored = unarchiveFromFile(keyText, String::create(path));
    Source found = Source::File;
    if (!stored || !complete(stored)) {
        Dictionary* kept = unarchiveFromFile(keyText, String::create(backupPath(path)));
        stored = kept && complete(kept) ? kept : nullptr;
        found = stored ? Source::Backup : Source::None;
        // A file that decodes but is refused by complete is set aside too. Moving it away frees
        // path, so that the next save does not find it there and rotate it over the good backup.
        if (present) {
            const std::string aside = path + kUnreadableSuffix;
            std::rename(path.c_str(), aside.c_str());
            engine::log("QVKeyedArchiver: %s could not be read; kept as %s, %s", path.c_str(), aside.c_str(),
                stored ? "reading the previous save" : "starting afresh");
        } else if (stored) {
            // A kill between the two renames of a save leaves only the previous file.
            engine::log("QVKeyedArchiver: %s is missing; reading the previous save", path.c_str());
        }
    }
    if (source)
        *source = found;
    return stored;
}

// A missing file or one without cipher text gives null silently; only text that yields no
// dictionary is logged.
Dictionary* QVKeyedArchiver::unarchiveFromFile(String* key, String* path)
{
    if (!key || !path || !engine::FileUtils::getInstance()->isFileExist(path->getString()))
        return nullptr;
    Dictionary* file = engine::PropertyList::readDictionary(path->getString());
    auto* cipherText = file ? engine::refCast<String>(file->objectForKey(kArchiveKey)) : nullptr;
    if (!cipherText || cipherText->length() == 0)
        return nullptr;
    String* json = QVEncryptRC4::decrypt(cipherText, key);
    // The parser also accepts an array at the top, which the cast turns into null.
    auto* tree = json ? engine::refCast<Dictionary>(QVJSON::create()->objectWithString(json))
                      : nullptr;
    if (!tree) {
        engine::log("QVKeyedArchiver::unarchiveFromFile no dic found");
        return nullptr;
    }
    return QVCoder::getDecodeDictionary(tree);
}

} // namespace quenvale
