// AndroidAssetSource: the APK's assets as the engine's asset source, read through the
// platform's asset manager. The activity hands its Java AssetManager over once
// (EngineNative.nativeSetContext); the source keeps a global reference to it, so the native
// manager stays valid for the process, and FileUtils reads every relative name through it:
// the search paths are folders inside the APK's assets/.
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AssetSource.h"

struct AAssetManager;

namespace engine {

class AndroidAssetSource : public AssetSource {
public:
    /// The source over a native manager (not owned; it must outlive the source).
    explicit AndroidAssetSource(AAssetManager* manager);

    /// Takes the activity's android.content.res.AssetManager (a global reference is kept)
    /// and makes its manager the asset source of FileUtils. false (logged) for a null or
    /// unusable object; a second call replaces the first.
    static bool installFromJava(JNIEnv* env, jobject assetManager);

    bool isFile(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    bool read(const std::string& path, std::vector<unsigned char>& data) const override;

private:
    AAssetManager* manager;
};

} // namespace engine
