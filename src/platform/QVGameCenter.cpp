/*
 * Hands a confirmed score to the app's callbacks, or drops it after a log line when none are
 * installed; the other functions defined here do nothing.
 */
#include "platform/QVGameCenter.h"

#include "platform/QVAppCallbacks.h"

namespace quenvale {

void QVGameCenter::reportScore(int, const std::string&) {}
void QVGameCenter::showNotificationBanner(const std::string&, const std::string&) {}

void QVGameCenter::didReportScore(int score, const std::string&)
{
    if (QVAppCallbacks* app = QVAppCallbacks::installed("Leaderboard answer"))
        app->didReportScore(score);
}

void QVGameCenter::didReportScoreFailed(const std::string&, const std::string&) {}

} // namespace quenvale
