// The numbers of the coin economy, in one place beside the profile that applies them
// (GameUser): screens ask the profile what is due and never recompute an interval.
#pragma once

#include <array>

namespace economy {

/// Seconds between two free-coin collections (four hours).
constexpr double kFreeCoinsInterval = 14400;
constexpr int kFreeCoins = 100;

/// Seconds between two daily bonuses (one day); more than two days breaks the streak.
constexpr double kDailyBonusInterval = 86400;
constexpr double kDailyStreakBreak = 172800;
/// Coins of day 1 to day 7 of the daily bonus; after the seventh the sequence wraps.
constexpr std::array<int, 7> kDailyBonusRewards = {50, 100, 175, 250, 350, 500, 750};
constexpr int kLastDailyStep = 6;

/// A balance this low softens the odds: free coins and the daily bonus bring the odds
/// modifier down to kRescueRateModify, a purchase resets it to 0.
constexpr int kLowBalance = 199;
constexpr int kRescueRateModify = 13;
/// The odds modifier is stored capped here.
constexpr int kRateModifyCap = 20;

/// Seconds a server-time request may take before it counts as failed.
constexpr float kServerTimeTimeout = 10;

/// The leaderboard that receives the balance when it beats the recorded best.
constexpr const char* kLeaderboard = "grp.com.quenvale.jubilora.highcoins";

/// Coins paid once after the player has rated the game.
constexpr int kRateReward = 100;

/// Coins of a rewarded video watched to the end.
constexpr int kVideoRewardCoins = 50;

} // namespace economy
