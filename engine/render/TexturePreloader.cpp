#include "engine/render/TexturePreloader.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {
constexpr size_t kMaxDecodingThreads = 4;
}

TexturePreloader::~TexturePreloader()
{
    clear();
}

void TexturePreloader::start(const std::vector<std::pair<std::string, std::string>>& files,
    bool containerIsPremultiplied)
{
    std::vector<std::pair<std::string, std::promise<Picture>>> work;
    for (const auto& [key, path] : files) {
        if (pictures.count(key))
            continue;
        std::promise<Picture> promise;
        pictures[key] = promise.get_future();
        work.emplace_back(path, std::move(promise));
    }
    if (work.empty())
        return;
    // A screen's pictures are decoded side by side, a few threads sharing them in turn, so
    // the screen waits for the longest decode rather than for all of them in a row.
    const size_t cores = std::max(2u, std::thread::hardware_concurrency());
    const size_t lanes = std::min({work.size(), cores - 1, kMaxDecodingThreads});
    std::vector<std::vector<std::pair<std::string, std::promise<Picture>>>> shares(lanes);
    for (size_t i = 0; i < work.size(); ++i)
        shares[i % lanes].push_back(std::move(work[i]));
    joinFinishedWorkers();
    for (auto& share : shares) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([share = std::move(share), containerIsPremultiplied, done]() mutable {
            for (auto& [path, promise] : share) {
                // Lines logged here are kept for the main thread, which logs them when it takes the picture.
                ThreadLogBuffer logs;
                Picture picture;
                picture.decoded = Image::decodeFileToPremultiplied(
                    path, containerIsPremultiplied, picture.pixels, picture.width, picture.height);
                picture.logLines = logs.takeLines();
                promise.set_value(std::move(picture));
            }
            done->store(true);
        });
        workers.push_back({std::move(thread), std::move(done)});
    }
}

void TexturePreloader::joinFinishedWorkers()
{
    // A thread that has finished still holds its stack until it is joined.
    for (auto worker = workers.begin(); worker != workers.end();) {
        if (worker->done->load()) {
            worker->thread.join();
            worker = workers.erase(worker);
        } else {
            ++worker;
        }
    }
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

void TexturePreloader::waitUntilDecoded() const
{
    for (const auto& picture : pictures)
        picture.second.wait();
}

bool TexturePreloader::isDecoded() const
{
    for (const auto& picture : pictures) {
        if (picture.second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
    }
    return true;
}

void TexturePreloader::clear()
{
    for (Worker& worker : workers)
        worker.thread.join();
    workers.clear();
    pictures.clear();
}

} // namespace engine
