// The advert and offer-wall networks, by the codes the platform and the promotion kit use.
#pragma once

#include <cstdint>

namespace quenvale {

enum QVAdPlatform : int32_t {
    QVAdPlatformQVAdKit = 0, // the game's own cross-promotion kit
    QVAdPlatformYouMi = 2,
    QVAdPlatformWaps = 3,
    QVAdPlatformLiMei = 4,
    QVAdPlatformTapjoy = 5,
    QVAdPlatformChartboost = 6,
};

/// The video network's own code, passed through from the platform unchanged.
using QVVideoAdsPlatform = int32_t;

} // namespace quenvale
