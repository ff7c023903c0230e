/*
 * Writes the promotion files under a folder at the paths they are served from, taking paths and
 * contents from PromotionCatalog. The one list document is repeated for each list path, then each
 * game's icon is drawn and written. The first failure ends the work, and files written before it
 * stay.
 */
#include "host/server/PromoLayout.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "host/server/PromotionCatalog.h"

namespace fs = std::filesystem;

namespace {

bool writeFile(const fs::path& path, const std::string& bytes)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test below makes a failed final flush count as an error too.
    file.close();
    if (error || !file) {
        engine::log("Promotion files: cannot write %s (%s)", path.c_str(),
            error ? error.message().c_str() : "write failed");
        return false;
    }
    return true;
}

} // namespace

bool PromoLayout::write(const std::string& folder, const std::string& baseUrl, const std::string& storeHost)
{
    // The served paths begin with "/"; under the folder they are relative.
    const fs::path root(folder);
    std::string list = PromotionCatalog::listDocument(baseUrl, storeHost);
    for (const char* path : PromotionCatalog::kListPaths) {
        // Skipping the slash matters: joining an absolute path to root would discard root.
        if (!writeFile(root / (path + 1), list))
            return false;
    }
    for (const SampleGame& game : PromotionCatalog::games()) {
        std::string png = PromotionCatalog::icon(game);
        if (png.empty()) {
            engine::log("Promotion files: cannot draw the icon of %s", game.appId.c_str());
            return false;
        }
        if (!writeFile(root / (PromotionCatalog::iconPath(game).substr(1)), png))
            return false;
    }
    return true;
}
