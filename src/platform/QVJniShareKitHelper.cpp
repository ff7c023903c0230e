/*
 * Sends texts and an optional picture to the Java share UI. A share first claims the sharing flag,
 * then prepares the picture file and passes its path with the texts; later requests return at once
 * until QVShareKitDidShowShareUI clears the flag.
 */
#include "platform/QVJniShareKitHelper.h"

#include "engine/jni/JavaCall.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "platform/QVJniHelper.h"
#include "platform/QVJniMethods.h"

using engine::JavaCall;

namespace quenvale {

namespace {

bool sharing = false;

/// Writes the picture where the Java side will read it; "" when there is none to send.
std::string preparePicture(engine::Image* image)
{
    // Without a path there is nowhere to write, so the share goes out with texts only.
    std::string path = QVJniShareKitGetShareImageFilePath();
    if (path.empty())
        return {};
    // The old file is removed even when no new picture follows, so an earlier share's picture does
    // not stay behind.
    if (engine::FileUtils::getInstance()->isFileExist(path))
        QVJniDeleteFile(path);
    // A missing image and a failed write both give an empty path; neither stops the share.
    if (!image || !image->saveToPng(path))
        return {};
    return path;
}

} // namespace

void QVShareKitInit() { JavaCall::callVoid(qvJniMethod(QVJniMethod::ShareKitInit)); }

std::string QVJniShareKitGetShareImageFilePath()
{
    return JavaCall::callString(qvJniMethod(QVJniMethod::ShareKitGetShareImageFilePath)).value_or("");
}

void QVShareKitSharePlatform(int platform, const std::string& firstText, const std::string& secondText,
    engine::Image* image, const std::string& thirdText)
{
    if (sharing)
        return;
    // Claimed before the picture is written, so the flag covers the preparation as well as the
    // Java call.
    sharing = true;
    std::string picturePath = preparePicture(image);
    JavaCall::callVoid(qvJniMethod(QVJniMethod::ShareKitSharePlatform), platform, firstText, secondText, picturePath,
        thirdText);
}

void QVShareKitDidShowShareUI() { sharing = false; }

} // namespace quenvale
