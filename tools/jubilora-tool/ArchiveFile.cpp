/*
 * Opens an encrypted archive by trying keys in turn, explains why a file did not open, and writes
 * a tree back to a file after keeping the old one. Opening checks the path first, then takes the
 * first key whose unarchiving yields a dictionary. Only when no key has worked are the steps
 * repeated one by one, to find which of them broke. Writing puts a numbered backup beside the
 * target and takes it away again if the archive cannot be written. Failures reach the caller as
 * ToolFailure.
 */
#include "ArchiveFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "ToolFailure.h"
#include "config/BuildSettings.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "formats/QVEncryptRC4.h"
#include "formats/QVJSON.h"
#include "formats/QVKeyedArchiver.h"

namespace {

// The property list entry that holds the cipher text; here it is read only to explain a failed
// open.
constexpr const char* kArchiveEntry = "kQVKeyedArchiverKey";

engine::Dictionary* unarchive(const std::string& path, const std::string& key)
{
    return quenvale::QVKeyedArchiver::unarchiveFromFile(engine::String::create(key), engine::String::create(path));
}

} // namespace

// The order matters because open() stops at the first key that yields a dictionary. The name goes
// into failure messages, and the kind is taken as the archive's kind without looking at its
// content.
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
    // Listed instead of a default label, so that a compiler can warn when a new kind has no case
    // here.
    case Kind::Other:
        break;
    }
    return "archive";
}

// Needed for a given key, which says nothing about the kind. One known entry is enough, and the
// groups are tried in order: a tree with both gameUser and RateDic counts as a save file.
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

namespace {

// What a path that is not a plain file is, in a few words.
std::string kindOfPath(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return "a directory";
    if (S_ISFIFO(status.st_mode))
        return "a FIFO";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return "a device";
    if (S_ISSOCK(status.st_mode))
        return "a socket";
    // Replacing a link would put a file in its place and leave what it names behind.
    if (S_ISLNK(status.st_mode))
        return "a symbolic link";
    return "something other than a regular file";
}

// Keeps the file at path under backup: a second name for the same file when the folder
// allows it, else a copy.
bool keepAs(const std::string& path, const std::string& backup)
{
    if (::link(path.c_str(), backup.c_str()) == 0)
        return true;
    // A taken name must not fall through to the copy, which would write over an earlier backup.
    // write() sees that the name exists and tries the next number.
    if (errno == EEXIST)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A file that could not be opened leaves the stream false, so no empty backup is written in
    // its place.
    return in && engine::FileUtils::getInstance()->writeStringToFile(bytes, backup);
}

} // namespace

void ArchiveFile::checkReadable(const std::string& path)
{
    struct stat status {};
    // stat() follows links, so a symbolic link to an archive can be read, while write() refuses
    // one. Asking before opening also matters for a FIFO, whose opening could wait for a writer.
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw ToolFailure(path + " does not open: there is no such file");
        throw ToolFailure(path + " does not open: " + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode))
        throw ToolFailure(path + " does not open: it is " + kindOfPath(status) + ", not a file");
    // The limit itself is allowed: 16777216 bytes pass, 16777217 do not.
    if (status.st_size > kLargestArchive)
        throw ToolFailure(path + " does not open: it is " + std::to_string(status.st_size)
            + " bytes, far more than any of the game's archives (at most " + std::to_string(kLargestArchive)
            + "), so it is not read");
    if (::access(path.c_str(), R_OK) != 0)
        throw ToolFailure(path + " does not open: " + std::strerror(errno));
}

ArchiveFile ArchiveFile::open(const std::string& path, const std::optional<std::string>& key)
{
    checkReadable(path);
    // A given key replaces the build's keys altogether; they are not tried after it.
    std::vector<Key> keys = key ? std::vector<Key>{{"the given key", *key, Kind::Other}} : buildKeys();
    for (const Key& candidate : keys) {
        // A build may leave a key empty; such a key is skipped, not tried.
        if (candidate.text.empty())
            continue;
        engine::Dictionary* tree = unarchive(path, candidate.text);
        if (!tree)
            continue;
        ArchiveFile file;
        file.path = path;
        file.key = candidate;
        // Only a given key arrives as Other. The result may still be Other, when the tree has none
        // of the known entries.
        if (file.key.kind == Kind::Other)
            file.key.kind = kindOfContent(tree);
        file.tree.reset(tree);
        return file;
    }
    throw ToolFailure(whyItDoesNotOpen(path, keys, key.has_value()));
}

// Follows the same path as unarchiving, from file to property list to cipher text to JSON, and
// names the first stage that fails. It is called only after every candidate key has failed.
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
        // The key was right, since the text became a JSON dictionary; what failed is turning its
        // records into objects.
        if (engine::refCast<engine::Dictionary>(tree))
            return path + " does not open: it deciphers with " + candidate.name + " but its records cannot be read";
    }
    return path + " does not open: it does not decipher to a dictionary with " +
           (givenKey ? std::string("the given key") : std::string("any of the build's keys")) +
           " (a wrong key or a damaged file)";
}

std::string ArchiveFile::editBackupPath(const std::string& path, int number)
{
    return path + ".before-edit-" + std::to_string(number);
}

std::string ArchiveFile::write(engine::Dictionary* tree, const std::string& key, const std::string& path)
{
    struct stat status {};
    // lstat() looks at the link itself, so a symbolic link is refused here instead of being
    // replaced by a plain file.
    bool exists = ::lstat(path.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode))
        throw ToolFailure(
            "cannot write " + path + ": it is " + kindOfPath(status) + "; give the file to write, nothing was changed");
    // The game's backup (path.bak) is the game's: an edit that replaced it would leave
    // nothing of the game's own saves after two edits. The tool keeps its own beside it.
    std::string backup;
    // Takes the first free number: with .before-edit-1 and .before-edit-2 present, the backup
    // becomes .before-edit-3. Without an old file the loop never runs and backup stays empty. A
    // name that neither could be made nor exists means that the folder refuses it, so counting on
    // would not help.
    for (int number = 1; exists && backup.empty(); ++number) {
        std::string candidate = editBackupPath(path, number);
        if (keepAs(path, candidate))
            backup = candidate;
        else if (!std::filesystem::exists(candidate))
            throw ToolFailure(
                "cannot write " + path + ": cannot keep the file as it was in " + candidate + ", nothing was changed");
    }
    // The archive in the game's format, replacing the file whole and durably.
    if (!quenvale::QVKeyedArchiver::archiveDictionarytoFile(
            tree, engine::String::create(key), engine::String::create(path))) {
        // The backup may be a second name for the file at path, and removing it leaves that file
        // in place.
        if (!backup.empty())
            std::filesystem::remove(backup);
        throw ToolFailure("cannot write " + path + ": the old file, if any, is left as it was");
    }
    return backup;
}
