// Constants of the promotion kit.
#pragma once

#include <cstddef>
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
/// The list's entries read at most: the kit shows one game at a time, and a list of tens
/// of thousands would only cost time and the kit file's size.
constexpr size_t kMaxFeatureListEntries = 200;
/// A promoted game's icon is decoded only up to this many pixels a side (it is shown at
/// most 200 x 200); a larger one is refused from its header.
constexpr int kMaxIconSide = 512;

} // namespace quenvale
