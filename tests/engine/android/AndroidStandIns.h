// Stand-ins of the Android C functions the engine's Android backends call, for their tests
// on the desktop: an asset manager over a folder, and a system log that keeps its messages.
#pragma once

#include <string>
#include <vector>

struct AAssetManager;

namespace standin {

/// A manager whose assets are the files under folder (a path inside the package is a path
/// under it).
AAssetManager* assetManagerOver(const std::string& folder);
/// That asset's buffer cannot be had (AAsset_getBuffer answers null), as for a compressed
/// asset when the device runs out of memory.
void setUnbufferable(const std::string& packagePath);
/// Assets opened and not yet closed, over every manager.
int openAssets();

struct LogMessage {
    int priority;
    std::string tag;
    std::string text;
};
/// Every message given to __android_log_print since the last call, formatted.
std::vector<LogMessage> takeLogMessages();

} // namespace standin
