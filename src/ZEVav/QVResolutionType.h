// The device resolutions the game has art for, and the design resolutions its layouts are
// written in. A fit type has the same value as the device type of the same size, so a fit
// type can be measured wherever a device type is expected.
#pragma once

#include <cstdint>

namespace quenvale {

/// Device resolutions (portrait width x height, in pixels).
enum QVResolutionType : int32_t {
    kQVResolution320x480 = 0,
    kQVResolution320x568 = 1,
    kQVResolution480x800 = 2,
    kQVResolution640x960 = 3,
    kQVResolution640x1136 = 4,
    kQVResolution720x1280 = 5,
    kQVResolution768x1024 = 6,
    kQVResolution768x1280 = 7,
    kQVResolution1536x2048 = 8,
};

/// Design resolutions (portrait width x height, in points).
enum QVFitResolutionType : int32_t {
    kQVFitResolution320x480 = kQVResolution320x480,
    kQVFitResolution320x568 = kQVResolution320x568,
    kQVFitResolution480x800 = kQVResolution480x800,
    kQVFitResolution720x1280 = kQVResolution720x1280,
    kQVFitResolution768x1024 = kQVResolution768x1024,
};

} // namespace quenvale
