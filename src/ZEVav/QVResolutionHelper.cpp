/*
 * Matches the frame size against the supported resolutions and stores the outcome as three values
 * that belong together: device type, design type and content scale. An exact size is tried first
 * and the nearest ratio second, and both end in fitResolution(type), the one place that writes the
 * three. Replacing the supported list runs the whole match again. Sizes are compared as the frame
 * is oriented, so portrait and landscape share the same code.
 */
#include "ZEVav/QVResolutionHelper.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "ZEVav/QVResolution.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

namespace quenvale {

namespace {

// The scale is device width over design width in most rows: 768 x 1280 is laid out as 480 x 800,
// and 768 / 480 = 1.6.
struct FitInfo {
    QVFitResolutionType fitType;
    float contentScale;
};

// Indexed by QVResolutionType: the design resolution each device's art is laid out in.
constexpr FitInfo kFits[] = {
    {kQVFitResolution320x480, 1.0f},  {kQVFitResolution320x480, 1.0f},
    {kQVFitResolution480x800, 1.0f},  {kQVFitResolution320x480, 2.0f},
    {kQVFitResolution320x568, 2.0f},  {kQVFitResolution720x1280, 1.0f},
    {kQVFitResolution768x1024, 1.0f}, {kQVFitResolution480x800, 1.6f},
    {kQVFitResolution768x1024, 2.0f},
};

// The order the exact-size step tries; 320 x 568 is only ever a design size.
constexpr QVResolutionType kExactMatchOrder[] = {
    kQVResolution320x480,  kQVResolution640x960, kQVResolution640x1136, kQVResolution768x1024,
    kQVResolution1536x2048, kQVResolution480x800, kQVResolution720x1280, kQVResolution768x1280,
};

// Guards the direct indexing of kFits; the upper bound must move along with the last row of that
// table.
bool isKnownType(QVResolutionType type)
{
    return type >= kQVResolution320x480 && type <= kQVResolution1536x2048;
}

bool sameSize(const engine::Size& a, const engine::Size& b)
{
    return std::fabs(a.width - b.width) < FLT_EPSILON && std::fabs(a.height - b.height) < FLT_EPSILON;
}

// Dictionary keys are strings, so a type is filed under its number: 640 x 960 becomes "3".
std::string typeKey(QVResolutionType type)
{
    return std::to_string(static_cast<int>(type));
}

} // namespace

namespace {
QVResolutionHelper* resolutionHelper = nullptr;
}

QVResolutionHelper* QVResolutionHelper::sharedResolutionHelper()
{
    QVResolutionHelper*& instance = resolutionHelper;
    if (instance == nullptr) {
        // The reference that comes with new is the one purgeSharedResolutionHelper releases.
        instance = new QVResolutionHelper();
        instance->fitResolution();
    }
    return instance;
}

void QVResolutionHelper::purgeSharedResolutionHelper()
{
    if (resolutionHelper)
        resolutionHelper->release();
    resolutionHelper = nullptr;
}

QVResolutionHelper::~QVResolutionHelper() = default;

// With 480 x 800 as the sole entry, a frame of another size also ends up there, through the ratio
// step.
QVResolutionHelper::QVResolutionHelper()
    : supportResolutions(engine::Array::create()), searchPaths(engine::Dictionary::create())
{
    supportResolutions->addObject(QVResolution::create(kQVResolution480x800));
}

void QVResolutionHelper::fitResolution()
{
    engine::Size frame = engine::Director::getInstance()->getFrameSize();
    if (!fitExactFrameSize(frame))
        fitNearestRatio(frame);
}

bool QVResolutionHelper::fitExactFrameSize(const engine::Size& frame)
{
    // A size has to match and be on the supported list. A 960 x 640 frame matches 640 x 960,
    // because getSizeFromType swaps its sides for a landscape frame.
    for (QVResolutionType type : kExactMatchOrder) {
        if (sameSize(frame, QVResolution::getSizeFromType(type)) && isSupportResolutionType(type)) {
            fitResolution(type);
            return true;
        }
    }
    return false;
}

void QVResolutionHelper::fitNearestRatio(const engine::Size& frame)
{
    // For a 1080 x 1920 frame the ratio is 0.5625: 720 x 1280 lies at distance 0 and 640 x 960 at
    // about 0.104, so the former is chosen.
    float frameRatio = frame.width / frame.height;
    std::vector<QVResolution*> candidates;
    float bestDistance = 0;
    for (const auto& entry : *supportResolutions) {
        auto* resolution = engine::refCast<QVResolution>(entry.get());
        if (resolution == nullptr)
            continue;
        engine::Size size = resolution->getResolutionSize();
        float distance = std::fabs(frameRatio - size.width / size.height);
        // A nearer entry throws out the ones collected so far, while an equal distance joins them.
        // 320 x 480 and 640 x 960 divide to the same float, so they do tie, and the loop below
        // then takes 640 x 960.
        if (candidates.empty() || distance < bestDistance) {
            candidates.assign(1, resolution);
            bestDistance = distance;
        } else if (distance == bestDistance) {
            candidates.push_back(resolution);
        }
    }
    if (candidates.empty())
        return;
    // Of equally near ratios the widest art wins; the earliest among equal widths.
    QVResolution* chosen = candidates.front();
    for (QVResolution* candidate : candidates) {
        if (candidate->getResolutionSize().width > chosen->getResolutionSize().width)
            chosen = candidate;
    }
    fitResolution(chosen->getResolutionType());
}

void QVResolutionHelper::fitResolution(QVResolutionType type)
{
    // Returning before the first assignment keeps the previous pick whole, with no mix of old and
    // new values.
    if (!isKnownType(type) || type == kQVResolution320x568)
        return;
    resolutionType = type;
    fitResolutionType = getFitResolutionType(type);
    fitContentScale = getFitContentScale(type);
}

void QVResolutionHelper::setSupportResolutions(engine::Array* resolutions)
{
    if (resolutions == nullptr)
        return;
    supportResolutions.reset(resolutions);
    fitResolution();
}

bool QVResolutionHelper::isSupportResolutionType(QVResolutionType type) const
{
    if (!supportResolutions)
        return false;
    for (const auto& entry : *supportResolutions) {
        // Array entries that are not a QVResolution are passed over, as in fitNearestRatio.
        auto* resolution = engine::refCast<QVResolution>(entry.get());
        if (resolution && resolution->getResolutionType() == type)
            return true;
    }
    return false;
}

bool QVResolutionHelper::isSupportResolution(const QVResolution* resolution) const
{
    return resolution != nullptr && isSupportResolutionType(resolution->getResolutionType());
}

engine::Size QVResolutionHelper::getDesignResolution() const
{
    // The cast holds because each design type shares its number with the device type of the same
    // size.
    return QVResolution::getSizeFromType(static_cast<QVResolutionType>(fitResolutionType));
}

void QVResolutionHelper::setSearchPath(engine::String* path, QVResolutionType type)
{
    if (path == nullptr)
        return;
    searchPaths->setObject(path, typeKey(type));
}

engine::String* QVResolutionHelper::getSearchPatch() const
{
    // Looked up by device type, not design type: a 640 x 960 device searches its own folder
    // although its layouts are written for 320 x 480.
    auto* path = engine::refCast<engine::String>(searchPaths->objectForKey(typeKey(resolutionType)));
    return path ? path : QVResolution::getDefaultSearchPath(resolutionType);
}

bool QVResolutionHelper::isLandscapeOrientation()
{
    engine::Size frame = engine::Director::getInstance()->getFrameSize();
    return frame.width > frame.height;
}

QVFitResolutionType QVResolutionHelper::getFitResolutionType(QVResolutionType type)
{
    return isKnownType(type) ? kFits[type].fitType : kQVFitResolution320x480;
}

float QVResolutionHelper::getFitContentScale(QVResolutionType type)
{
    return isKnownType(type) ? kFits[type].contentScale : 1.0f;
}

} // namespace quenvale
