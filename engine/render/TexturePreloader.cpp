/*
 * Decodes pictures on background threads and hands them over by key through promises and futures.
 * start() stores a future for each new key before its thread begins, so take() can find and wait
 * for a picture not yet decoded. The map and the thread list have no lock, so start(), take() and
 * clear() belong on one thread.
 */
#include "engine/render/TexturePreloader.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

TexturePreloader::~TexturePreloader()
{
    clear();
}

void TexturePreloader::start(const std::vector<std::pair<std::string, std::string>>& files,
    bool containerIsPremultiplied)
{
    std::vector<std::pair<std::string, std::promise<Picture>>> work;
    for (const auto& [key, path] : files) {
        // Also skips a key that occurs twice in files.
        if (pictures.count(key))
            continue;
        std::promise<Picture> promise;
        pictures[key] = promise.get_future();
        work.emplace_back(path, std::move(promise));
    }
    if (work.empty())
        return;
    threads.emplace_back([work = std::move(work), containerIsPremultiplied]() mutable {
        for (auto& [path, promise] : work) {
            // Lines logged here are kept for the main thread, which logs them when it takes the picture.
            ThreadLogBuffer logs;
            Picture picture;
            picture.decoded = Image::decodeFileToPremultiplied(path, containerIsPremultiplied, picture.pixels,
                picture.width, picture.height);
            picture.logLines = logs.takeLines();
            promise.set_value(std::move(picture));
        }
    });
}

bool TexturePreloader::take(const std::string& key, Picture& picture)
{
    auto found = pictures.find(key);
    if (found == pictures.end())
        return false;
    picture = found->second.get();
    // A future gives its value once; erasing it lets the key be started again.
    pictures.erase(found);
    return true;
}

void TexturePreloader::clear()
{
    // Joining waits for all queued files, not just the current one.
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    pictures.clear();
}

} // namespace engine
