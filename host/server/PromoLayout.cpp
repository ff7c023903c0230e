#include "host/server/PromoLayout.h"

#include <filesystem>
#include <fstream>
#include <zlib.h>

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

std::string PromoLayout::gzipped(const std::string& bytes)
{
    // The gzip wrapper (window bits 15 + 16), at the highest level: a list is compressed
    // once here instead of at every request.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string();
}

bool PromoLayout::write(const std::string& folder, const std::string& baseUrl, const std::string& storeHost)
{
    // The served paths begin with "/"; under the folder they are relative.
    const fs::path root(folder);
    std::string list = PromotionCatalog::listDocument(baseUrl, storeHost);
    std::string compressed = gzipped(list);
    if (compressed.empty()) {
        engine::log("Promotion files: cannot compress the lists");
        return false;
    }
    // Each list beside its compressed copy, which a server sends as it is to clients that
    // accept gzip (nginx's gzip_static) instead of compressing at every request.
    for (const char* path : PromotionCatalog::kListPaths) {
        if (!writeFile(root / (path + 1), list) || !writeFile(root / (std::string(path + 1) + ".gz"), compressed))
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
