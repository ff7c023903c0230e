#include "ArchiveFile.h"

#include <filesystem>

#include "ToolFailure.h"
#include "config/BuildSettings.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "formats/QVEncryptRC4.h"
#include "formats/QVJSON.h"
#include "formats/QVKeyedArchiver.h"

namespace {

constexpr const char* kArchiveEntry = "kQVKeyedArchiverKey";

engine::Dictionary* unarchive(const std::string& path, const std::string& key)
{
    return quenvale::QVKeyedArchiver::unarchiveFromFile(engine::String::create(key), engine::String::create(path));
}

} // namespace

std::vector<ArchiveFile::Key> ArchiveFile::buildKeys()
{
    return {{"the build's save key", buildsettings::kSaveKey, Kind::Save},
            {"the build's promotion kit key", buildsettings::kAdKitKey, Kind::Promotion},
            {"the build's configuration key", buildsettings::kConfigKey, Kind::Configuration}};
}

const char* ArchiveFile::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Save:
        return "save file";
    case Kind::Promotion:
        return "promotion kit's file";
    case Kind::Configuration:
        return "configuration archive";
    case Kind::Other:
        break;
    }
    return "archive";
}

ArchiveFile::Kind ArchiveFile::kindOfContent(engine::Dictionary* tree)
{
    for (const char* key : {"gameUser", "appInfo", "appSetting", "iapInfo"}) {
        if (tree->objectForKey(key))
            return Kind::Save;
    }
    for (const char* key : {"featureGameIndex", "featureUnitList", "clickedUnits", "rewardedUnitIDs"}) {
        if (tree->objectForKey(key))
            return Kind::Promotion;
    }
    for (const char* key : {"IAPProductCfg_android", "RateDic"}) {
        if (tree->objectForKey(key))
            return Kind::Configuration;
    }
    return Kind::Other;
}

ArchiveFile ArchiveFile::open(const std::string& path, const std::optional<std::string>& key)
{
    std::vector<Key> keys = key ? std::vector<Key>{{"the given key", *key, Kind::Other}} : buildKeys();
    for (const Key& candidate : keys) {
        if (candidate.text.empty())
            continue;
        engine::Dictionary* tree = unarchive(path, candidate.text);
        if (!tree)
            continue;
        ArchiveFile file;
        file.path = path;
        file.key = candidate;
        if (file.key.kind == Kind::Other)
            file.key.kind = kindOfContent(tree);
        file.tree.reset(tree);
        return file;
    }
    throw ToolFailure(whyItDoesNotOpen(path, keys, key.has_value()));
}

std::string ArchiveFile::whyItDoesNotOpen(const std::string& path, const std::vector<Key>& keys, bool givenKey)
{
    if (!engine::FileUtils::getInstance()->isFileExist(path))
        return path + " does not open: there is no such file";
    engine::Dictionary* file = engine::PropertyList::readDictionary(path);
    if (!file)
        return path + " does not open: it is not a property list holding a dictionary";
    auto* cipherText = engine::refCast<engine::String>(file->objectForKey(kArchiveEntry));
    if (!cipherText || cipherText->length() == 0)
        return path + " does not open: it has no " + kArchiveEntry + " entry";
    for (const Key& candidate : keys) {
        engine::String* json = quenvale::QVEncryptRC4::decrypt(cipherText, engine::String::create(candidate.text));
        engine::Ref* tree = json ? quenvale::QVJSON::create()->objectWithString(json->getString()) : nullptr;
        if (engine::refCast<engine::Dictionary>(tree))
            return path + " does not open: it deciphers with " + candidate.name + " but its records cannot be read";
    }
    return path + " does not open: it does not decipher to a dictionary with " +
           (givenKey ? std::string("the given key") : std::string("any of the build's keys")) +
           " (a wrong key or a damaged file)";
}

void ArchiveFile::write(engine::Dictionary* tree, const std::string& key, const std::string& path)
{
    // The game's own save: the writer's thread replaces the file whole and keeps the one it
    // replaces as the backup the game falls back on.
    std::string absolute = std::filesystem::absolute(path).string();
    engine::BackgroundFileWriter::Ticket ticket =
        quenvale::QVKeyedArchiver::archiveDictionaryInBackground(tree, key, absolute);
    if (!engine::BackgroundFileWriter::getInstance()->waitUntilWritten(ticket))
        throw ToolFailure("cannot write " + path + ": the old file, if any, is left as it was");
}
