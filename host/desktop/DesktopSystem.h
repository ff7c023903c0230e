// DesktopSystem: the rest of the Java side: app facts, the folders it hands out, alerts
// and the rate prompt drawn in the game, links (web links only, through UrlOpener), the
// support mail and local notifications (logged), the waiting screen, the photo album and
// sharing. Installing a promoted game is simulated: opening its store page (a web link
// ".../store/apps/details?id=APP", or the store address) marks it installed (kept in
// "installed-apps.txt") instead of opening a browser, so install rewards can be earned.
#pragma once

#include <set>
#include <string>

class DesktopContext;

class DesktopSystem {
public:
    static constexpr const char* kAppName = "Jubilora";
    static constexpr const char* kAppVersion = "1.0";
    static constexpr const char* kPackageName = "com.quenvale.Jubilora";
    static constexpr const char* kInstalledAppsFile = "installed-apps.txt";

    explicit DesktopSystem(DesktopContext& context);

    void registerMethods();

    bool isInstalled(const std::string& appId) const { return installed.count(appId) > 0; }
    /// Deletes a file of the data folder; anything outside it is refused (logged).
    bool deleteFile(const std::string& path);
    /// The app id of a store address ("...?id=APP&..."), or "" when it names none.
    static std::string appIdOfStoreAddress(const std::string& address);
    static bool isStorePage(const std::string& url);

private:
    void registerFacts();
    void registerDialogs();
    void registerLinks();
    void registerFiles();
    void registerShareKit();
    void loadInstalled();
    void openStorePage(const std::string& address);
    void install(const std::string& appId);
    std::string folder(const std::string& name) const;

    DesktopContext& context;
    std::set<std::string> installed;
};
