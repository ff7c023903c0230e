// QVGameCenter: the leaderboard. This platform has no leaderboard service: asking does
// nothing, and a confirmed score is kept as the player's best reported balance.
#pragma once

#include <string>

namespace quenvale {

class QVGameCenter {
public:
    static bool isAvailable() { return true; }
    static bool isAuthenticating() { return false; }
    static bool isUserCancelled() { return false; }
    static bool isAuthenticated() { return false; }
    static void authenticateLocalUser() {}
    static void reportScore(int score, const std::string& leaderboardId);
    static void showLeaderboard() {}
    static void showNotificationBanner(const std::string& title, const std::string& message);
    /// Stores score as the profile's RankRecordCoinsCount and saves.
    static void didReportScore(int score, const std::string& leaderboardId);
    static void didReportScoreFailed(const std::string& message, const std::string& leaderboardId);
};

} // namespace quenvale
