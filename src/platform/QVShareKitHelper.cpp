/*
 * Forwards share requests to the platform bridge and keeps nothing itself.
 */
#include "platform/QVShareKitHelper.h"

#include "platform/QVJniShareKitHelper.h"

namespace quenvale {

void QVShareKitHelper::initShareKit() { QVShareKitInit(); }

void QVShareKitHelper::shareContent(const std::string& firstText, const std::string& secondText,
    engine::Image* image, const std::string& thirdText)
{
    // The leading 0 fixes the platform, so callers never choose one.
    QVShareKitSharePlatform(0, firstText, secondText, image, thirdText);
}

} // namespace quenvale
