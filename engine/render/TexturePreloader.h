// TexturePreloader: decodes picture files on a thread of its own, so that the pictures of
// a screen are ready (or nearly) when the screen asks the texture cache for them. Each
// result waits under its cache key until it is taken; the lines a failed decode logged come
// with it, to be logged on the main thread.
#pragma once

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine {

class TexturePreloader {
public:
    struct Picture {
        bool decoded = false;
        PixelBuffer pixels;  // premultiplied RGBA
        int width = 0;
        int height = 0;
        std::vector<std::string> logLines;
    };

    TexturePreloader() = default;
    /// Waits for the threads still decoding.
    ~TexturePreloader();
    TexturePreloader(const TexturePreloader&) = delete;
    TexturePreloader& operator=(const TexturePreloader&) = delete;

    /// Starts decoding the files, (cache key, path) pairs, on up to four new threads that
    /// share them. A key already waiting is not decoded again.
    void start(const std::vector<std::pair<std::string, std::string>>& files, bool containerIsPremultiplied);
    /// Hands over the picture of key, waiting while it is still being decoded; false when
    /// key was never started (or was taken already).
    bool take(const std::string& key, Picture& picture);
    /// Waits until every picture started is decoded; they still wait to be taken.
    void waitUntilDecoded() const;
    /// Whether every picture started is decoded (never waits).
    bool isDecoded() const;
    /// Waits for every thread and drops the pictures nobody took.
    void clear();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void joinFinishedWorkers();

    std::map<std::string, std::future<Picture>> pictures;
    std::vector<Worker> workers;
};

} // namespace engine
