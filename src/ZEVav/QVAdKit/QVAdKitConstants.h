// Constants of the promotion kit.
#pragma once

#include <cstdint>

namespace quenvale {

/// The game's own application id: the kit never promotes it.
constexpr const char* kAppID = "com.quenvale.Jubilora";
/// The game's own kind of app; the featured list puts apps of this kind first.
constexpr int32_t kAppType = 2;
/// Coins paid per unit of a promoted game's price.
constexpr float kPointWallRate = 50.0f;
/// A promoted game's price counts up to this much.
constexpr float kMaxPromotedPrice = 10.0f;

} // namespace quenvale
