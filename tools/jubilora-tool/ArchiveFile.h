// ArchiveFile: one of the game's encrypted archives (the save file userdata.bin, the
// promotion kit's qvadkitdata.bin, the configuration GameCfg.bin) opened the way the game
// opens it, with the build's keys or a given one; when it does not open, the reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
class Dictionary;
}

class ArchiveFile {
public:
    enum class Kind { Save, Promotion, Configuration, Other };

    struct Key {
        std::string name;
        std::string text;
        Kind kind;
    };

    /// The build's keys, in the order they are tried: save, promotion kit, configuration.
    static std::vector<Key> buildKeys();

    /// No archive of the game comes near this size; a larger file is not read at all.
    static constexpr long long kLargestArchive = 16LL * 1024 * 1024;

    /// Opens path with the given key, or else with the first build key that fits; throws
    /// ToolFailure naming the file and why it does not open. Only a regular file of at most
    /// kLargestArchive bytes is read: a directory, a FIFO or a device is named as such.
    static ArchiveFile open(const std::string& path, const std::optional<std::string>& key);

    /// Throws ToolFailure unless path can be opened as an archive: it exists, is a regular
    /// file and is no larger than kLargestArchive.
    static void checkReadable(const std::string& path);

    /// Writes tree (records as StoredRecord or the game's own) to path with key in the
    /// game's archive format, replaced whole or not at all. The game's own backup beside it
    /// (path + ".bak") is left as the game made it; a file replaced is first kept as
    /// editBackupPath's next free name, which is returned ("" when there was no file).
    /// Throws ToolFailure when path is a directory or anything but a file, or the write fails.
    static std::string write(engine::Dictionary* tree, const std::string& key, const std::string& path);
    /// The tool's backups of path: path + ".before-edit-N", N from 1.
    static std::string editBackupPath(const std::string& path, int number);

    std::string path;
    Key key;
    /// What the archive holds, records as the archive reader returns them (QVCoder).
    engine::RefPtr<engine::Dictionary> tree;

    static const char* kindName(Kind kind);

private:
    static std::string whyItDoesNotOpen(const std::string& path, const std::vector<Key>& keys, bool givenKey);
    static Kind kindOfContent(engine::Dictionary* tree);
};
