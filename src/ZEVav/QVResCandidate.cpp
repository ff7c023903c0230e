/*
 * Compares a candidate's resolution with the design resolution held by the shared
 * QVResolutionHelper, mapping a device resolution to its design resolution first.
 */
#include "ZEVav/QVResCandidate.h"

#include "ZEVav/QVResolutionHelper.h"

namespace quenvale {
namespace rescandidate {

int fiveValueIndex()
{
    switch (QVResolutionHelper::sharedResolutionHelper()->getFitResolutionType()) {
    case kQVFitResolution320x480: return 0;
    case kQVFitResolution320x568: return 1;
    case kQVFitResolution480x800: return 2;
    case kQVFitResolution720x1280: return 3;
    // Any type not listed above takes the last candidate, which keeps the index within 0 to 4.
    default: return 4;
    }
}

bool matches(QVFitResolutionType fitType)
{
    return fitType == QVResolutionHelper::sharedResolutionHelper()->getFitResolutionType();
}

bool matches(QVResolutionType deviceType, float& scale)
{
    // On a mismatch scale is left as the caller set it.
    if (!matches(QVResolutionHelper::getFitResolutionType(deviceType)))
        return false;
    scale = QVResolutionHelper::getFitContentScale(deviceType);
    return true;
}

} // namespace rescandidate
} // namespace quenvale
