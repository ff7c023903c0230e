#include "engine/platform/android/AndroidAssetSource.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The asset manager wants "folder/name": no leading "./" or '/', no doubled separators.
std::string packagePath(const std::string& path)
{
    std::string clean;
    clean.reserve(path.size());
    size_t at = 0;
    while (at < path.size()) {
        if (path.compare(at, 2, "./") == 0) {
            at += 2;
            continue;
        }
        if (path[at] == '/') {
            ++at;
            continue;
        }
        const size_t slash = path.find('/', at);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (!clean.empty())
            clean += '/';
        clean.append(path, at, end - at);
        at = end;
    }
    return clean;
}

struct AssetCloser {
    void operator()(AAsset* asset) const { AAsset_close(asset); }
};
using AssetHandle = std::unique_ptr<AAsset, AssetCloser>;

} // namespace

AndroidAssetSource::AndroidAssetSource(AAssetManager* assetManager) : manager(assetManager) {}

bool AndroidAssetSource::installFromJava(JNIEnv* env, jobject assetManager)
{
    // The Java object owns the native manager: it must live as long as the source does.
    static jobject kept = nullptr;
    static std::unique_ptr<AndroidAssetSource> installed;
    AAssetManager* native = assetManager ? AAssetManager_fromJava(env, assetManager) : nullptr;
    if (!native) {
        log("AndroidAssetSource: no asset manager from the Java side");
        return false;
    }
    jobject reference = env->NewGlobalRef(assetManager);
    auto source = std::make_unique<AndroidAssetSource>(native);
    FileUtils::getInstance()->setAssetSource(source.get());
    installed = std::move(source);
    if (kept)
        env->DeleteGlobalRef(kept);
    kept = reference;
    return true;
}

bool AndroidAssetSource::isFile(const std::string& path) const
{
    const std::string name = packagePath(path);
    if (name.empty())
        return false;
    AssetHandle asset(AAssetManager_open(manager, name.c_str(), AASSET_MODE_UNKNOWN));
    return asset != nullptr;
}

bool AndroidAssetSource::isDirectory(const std::string& path) const
{
    // The manager opens any folder name, present or not: a folder is one with files in it.
    AAssetDir* folder = AAssetManager_openDir(manager, packagePath(path).c_str());
    if (!folder)
        return false;
    const bool holdsFiles = AAssetDir_getNextFileName(folder) != nullptr;
    AAssetDir_close(folder);
    return holdsFiles;
}

bool AndroidAssetSource::read(const std::string& path, std::vector<unsigned char>& data) const
{
    data.clear();
    const std::string name = packagePath(path);
    AssetHandle asset(name.empty() ? nullptr : AAssetManager_open(manager, name.c_str(), AASSET_MODE_BUFFER));
    if (!asset)
        return false;
    const off64_t length = AAsset_getLength64(asset.get());
    if (length < 0)
        return false;
    if (length == 0)
        return true;
    // A compressed asset is inflated into the buffer; a stored one is mapped from the APK.
    const void* buffer = AAsset_getBuffer(asset.get());
    if (!buffer)
        return false;
    data.resize(static_cast<size_t>(length));
    std::memcpy(data.data(), buffer, data.size());
    return true;
}

} // namespace engine
