/*
 * Turns a resolution type into its size and its asset folder, both read from one table whose rows
 * must stay in the order of the enumeration.
 */
#include "ZEVav/QVResolution.h"

#include <utility>

#include "ZEVav/QVResolutionHelper.h"
#include "engine/base/String.h"

namespace quenvale {

namespace {

struct ResolutionInfo {
    float width;
    float height;
    const char* searchPath;
};

// Indexed by QVResolutionType; portrait sizes.
constexpr ResolutionInfo kResolutions[] = {
    {320, 480, "320x480"},   {320, 568, "320x568"},   {480, 800, "480x800"},
    {640, 960, "640x960"},   {640, 1136, "640x1136"}, {720, 1280, "720x1280"},
    {768, 1024, "768x1024"}, {768, 1280, "768x1280"}, {1536, 2048, "1536x2048"},
};

const ResolutionInfo& infoOf(QVResolutionType type)
{
    bool known = type >= kQVResolution320x480 && type <= kQVResolution1536x2048;
    // The range test keeps the index inside the table, so a new enumeration value needs both a row
    // and a new upper bound here.
    return kResolutions[known ? type : kQVResolution480x800];
}

} // namespace

QVResolution* QVResolution::create(QVResolutionType type)
{
    return engine::autoreleased(new QVResolution(type));
}

engine::Size QVResolution::getSizeFromType(QVResolutionType type)
{
    const ResolutionInfo& info = infoOf(type);
    engine::Size size(info.width, info.height);
    // The frame is asked on each call: 640 x 960 is returned as 960 x 640 while it is landscape.
    if (QVResolutionHelper::isLandscapeOrientation())
        std::swap(size.width, size.height);
    return size;
}

engine::String* QVResolution::getDefaultSearchPath(QVResolutionType type)
{
    return engine::String::create(infoOf(type).searchPath);
}

} // namespace quenvale
