// The native side of the app's Java class QVJniShareKitHelper: sharing a text with an
// optional picture. One share UI at a time: a share asked for while one is open is dropped
// until the Java side reports the UI shown.
#pragma once

#include <string>

namespace engine {
class Image;
}

namespace quenvale {

void QVShareKitInit();
/// "" when the Java side has no path or cannot be asked.
std::string QVJniShareKitGetShareImageFilePath();
/// The picture (optional) is written to the share file first, replacing an older one.
void QVShareKitSharePlatform(int platform, const std::string& firstText, const std::string& secondText,
    engine::Image* image, const std::string& thirdText);
/// From the Java side: the share UI was shown, a new share may start.
void QVShareKitDidShowShareUI();

} // namespace quenvale
