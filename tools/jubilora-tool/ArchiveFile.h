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

    /// Opens path with the given key, or else with the first build key that fits; throws
    /// ToolFailure naming the file and why it does not open.
    static ArchiveFile open(const std::string& path, const std::optional<std::string>& key);

    /// Writes tree (records as StoredRecord or the game's own) to path with key as the game
    /// saves: the file replaced whole or not at all, the one replaced kept as its backup
    /// (path + ".bak"); throws ToolFailure when it cannot.
    static void write(engine::Dictionary* tree, const std::string& key, const std::string& path);

    std::string path;
    Key key;
    /// What the archive holds, records as the archive reader returns them (QVCoder).
    engine::RefPtr<engine::Dictionary> tree;

    static const char* kindName(Kind kind);

private:
    static std::string whyItDoesNotOpen(const std::string& path, const std::vector<Key>& keys, bool givenKey);
    static Kind kindOfContent(engine::Dictionary* tree);
};
