// QVGameCommon: alerts, links, facts about the app, sharing and leaving the game.
#pragma once

#include <string>

namespace engine {
class Image;
}

namespace quenvale {

class QVGameCommon {
public:
    /// The platform's texts; "" when it cannot tell.
    static std::string getAppName();
    static std::string getAppVersion();
    static std::string getPackageName();
    /// "https://<store web host>/store/apps/details?id=<package name>".
    static std::string getAppUrl();
    /// The store's web host; the build's one until the host replaces it.
    static const std::string& getStoreWebHost();
    static void setStoreWebHost(const std::string& host);
    static bool isRunOniPad() { return false; }

    static void showAlert(const std::string& title, const std::string& message, const std::string& button);
    static void showRateAlert();
    static void openRateUrl();
    static void showGameSupport();
    static void showMoreGamesPage();
    static void checkUpdate();
    /// Tells the platform, then ends the engine's director.
    static void gameExit();
    static void shareGame(const std::string& firstText, const std::string& secondText, engine::Image* image,
        const std::string& thirdText);
};

} // namespace quenvale
