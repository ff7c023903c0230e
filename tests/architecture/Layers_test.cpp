// The layers of the source tree, read from the includes themselves: the engine includes
// nothing of the game, each folder of the game library includes only folders below it,
// the asset generator nothing of the game, and nothing outside the host and the tests
// includes the host. A wrong-way include fails here, naming the file, the line and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = JUBILORA_SOURCE_DIR;

// The game library's layers from the bottom, read from the one list the build reads too
// (src/layers.txt: rank, folder, links); a folder may include its own layer's headers and
// those of lower ranks, and only of folders its library links (directly or through
// another). Folders of one rank stay apart.
struct GameLayer {
    int rank = 0;
    std::set<std::string> links; // the game folders its library links
    bool sharedOnly = false;     // in the shared library only, on top of every layer
};

std::map<std::string, GameLayer> readGameLayers()
{
    std::map<std::string, GameLayer> layers;
    std::ifstream in(kRoot / "src" / "layers.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        GameLayer layer;
        std::string folder, link;
        if (line.empty() || line[0] == '#' || !(fields >> layer.rank >> folder))
            continue;
        while (fields >> link) {
            if (link == "shared")
                layer.sharedOnly = true;
            else if (link.rfind("engine_", 0) != 0)
                layer.links.insert(link);
        }
        layers[folder] = layer;
    }
    return layers;
}

const std::map<std::string, GameLayer> kGameLayers = readGameLayers();

/// The game folders whose headers folder's library reaches through its links.
std::set<std::string> reachableFrom(const std::string& folder)
{
    std::set<std::string> reached;
    std::vector<std::string> todo{folder};
    while (!todo.empty()) {
        const std::string next = todo.back();
        todo.pop_back();
        const auto layer = kGameLayers.find(next);
        if (layer == kGameLayers.end())
            continue;
        for (const std::string& link : layer->second.links) {
            if (reached.insert(link).second)
                todo.push_back(link);
        }
    }
    return reached;
}

struct Include {
    fs::path file;
    int line;
    std::string target; // as written between the quotes
};

std::vector<Include> includesUnder(const fs::path& folder)
{
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            if (std::regex_search(text, match, quoted))
                found.push_back({fs::relative(entry.path(), kRoot), line, match[1]});
        }
    }
    return found;
}

/// The layer of a game-library path relative to src/ ("data/GameUser.h"): its folder.
std::optional<std::string> gameLayerOf(const std::string& path)
{
    const std::string folder = path.substr(0, path.rfind('/'));
    if (kGameLayers.count(folder))
        return folder;
    return std::nullopt;
}

std::string where(const Include& include)
{
    return include.file.string() + ":" + std::to_string(include.line) + " includes \"" + include.target + "\"";
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::vector<std::string> wrongWayIncludes()
{
    std::vector<std::string> faults;
    for (const Include& include : includesUnder("engine")) {
        if (!startsWith(include.target, "engine/"))
            faults.push_back(where(include) + ": the engine includes only the engine");
    }
    for (const Include& include : includesUnder("src")) {
        const std::string self = include.file.lexically_relative("src").generic_string();
        std::optional<std::string> from = gameLayerOf(self);
        std::optional<std::string> to = gameLayerOf(include.target);
        if (startsWith(include.target, "engine/") || !from)
            continue;
        if (!to) {
            faults.push_back(where(include) + ": the game library includes only itself and the engine");
            continue;
        }
        const bool sameLayer = *from == *to;
        if (!sameLayer && kGameLayers.at(*to).rank >= kGameLayers.at(*from).rank)
            faults.push_back(where(include) + ": " + *from + " may not include " + *to);
        // The shared library's entry points see every layer; the others what they link.
        else if (!sameLayer && !kGameLayers.at(*from).sharedOnly && !reachableFrom(*from).count(*to))
            faults.push_back(where(include) + ": " + *from + " does not link " + *to + " (src/layers.txt)");
    }
    for (const char* folder : {"tools/assetgen"}) {
        for (const Include& include : includesUnder(folder)) {
            if (gameLayerOf(include.target) || startsWith(include.target, "host/"))
                faults.push_back(where(include) + ": the asset generator uses nothing of the game or the host");
        }
    }
    for (const char* folder : {"engine", "src", "tools", "bench", "fuzz"}) {
        for (const Include& include : includesUnder(folder)) {
            if (startsWith(include.target, "host/"))
                faults.push_back(where(include) + ": only the host and the tests include the host");
        }
    }
    return faults;
}

} // namespace

TEST(Layers, NoIncludeRunsTheWrongWay)
{
    const std::vector<std::string> faults = wrongWayIncludes();
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " wrong-way includes";
}

TEST(Layers, EveryFolderOfTheGameLibraryHasItsLayer)
{
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "CMakeLists.txt" || name == "layers.txt")
            continue;
        const std::string path = fs::relative(entry.path(), kRoot / "src").generic_string();
        EXPECT_TRUE(gameLayerOf(path).has_value()) << path << " lies in a folder with no layer";
    }
}
