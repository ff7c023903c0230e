/*
 * Answers the game's calls for app facts, dialogs, links, files and sharing. registerMethods()
 * binds a handler to each bridge row; most handlers read their arguments through DesktopContext,
 * act at once and post any callback for a later update. Store links and the installed-app query
 * meet in one set of app ids, loaded from a file at construction and appended to on each new
 * install. Many handlers capture this, so the object must outlive their registration.
 */
#include "host/desktop/DesktopSystem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "host/desktop/DesktopContext.h"
#include "host/desktop/DesktopOverlays.h"
#include "host/desktop/DesktopTexts.h"
#include "host/desktop/UrlOpener.h"
#include "platform/QVGameCommon.h"
#include "platform/QVJniHelperNative.h"
#include "platform/QVJniShareKitHelper.h"
#include "platform/QVShareKitCallback.h"

namespace fs = std::filesystem;
using quenvale::QVJniHelperNative;
using quenvale::QVJniMethod;
using Arguments = std::vector<engine::JavaValue>;
using C = DesktopContext;

namespace {

// Shared handler for bridge rows that need no action and return no value.
engine::JavaValue none(const Arguments&)
{
    return engine::JavaValue();
}

engine::JavaValue constantText(const char* text)
{
    return engine::JavaValue(std::string(text));
}

// Index into the button list that ShowRateAlert builds; the two must change together.
constexpr int kRateLaterButton = 0;

} // namespace

DesktopSystem::DesktopSystem(DesktopContext& desktop) : context(desktop)
{
    // Loaded before any handler is registered, so the first IsInstalledApp query already knows the
    // installs of earlier runs.
    loadInstalled();
}

void DesktopSystem::registerMethods()
{
    registerFacts();
    registerDialogs();
    registerLinks();
    registerFiles();
    registerShareKit();
}

void DesktopSystem::registerFacts()
{
    C::registerMethod(QVJniMethod::GetAppName, [](const Arguments&) { return constantText(kAppName); });
    C::registerMethod(QVJniMethod::GetAppVersion, [](const Arguments&) { return constantText(kAppVersion); });
    C::registerMethod(QVJniMethod::GetAppPackageName, [](const Arguments&) { return constantText(kPackageName); });
    C::registerMethod(QVJniMethod::IsInstalledApp, [this](const Arguments& a) {
        return engine::JavaValue(isInstalled(C::text(a, 0)));
    });
    C::registerMethod(QVJniMethod::CheckUpdate, none);
    // The request is only logged; the handler itself closes nothing.
    C::registerMethod(QVJniMethod::GameExit, [](const Arguments&) {
        engine::log("The game asked to exit");
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::CancelAllLocalNotifications, [](const Arguments&) {
        engine::log("Local notifications: all cancelled");
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::ScheduleLocalNotification, [](const Arguments& a) {
        // The delay has to arrive as a double, since real64 reads any other type as 0 and the log
        // would then say 0 s.
        engine::log("Local notification in %.0f s: %s", C::real64(a, 0), C::text(a, 1).c_str());
        return engine::JavaValue();
    });
}

void DesktopSystem::registerDialogs()
{
    C::registerMethod(QVJniMethod::ShowAlert, [this](const Arguments& a) {
        context.getOverlays().showDialog(C::text(a, 0), C::text(a, 1), {C::text(a, 2)}, [](int) {});
        return engine::JavaValue();
    });
    // The rate prompt: message, rate and later texts; the buttons read later, rate.
    C::registerMethod(QVJniMethod::ShowRateAlert, [this](const Arguments& a) {
        // Argument 2 comes first, which puts later at index 0. Any other index counts as rate.
        context.getOverlays().showDialog("", C::text(a, 0), {C::text(a, 2), C::text(a, 1)}, [this](int button) {
            if (button == kRateLaterButton) {
                context.post(&QVJniHelperNative::didPressRateLaterButton);
                return;
            }
            // The link opens straight away, while the game hears of the press only at a later
            // update.
            context.post(&QVJniHelperNative::didPressRateButton);
            context.getUrlOpener().open(quenvale::QVGameCommon::getAppUrl());
        });
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::ShowWaitingScreen, [this](const Arguments& a) {
        context.getOverlays().showWaiting(C::text(a, 0));
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::DismissWaitingScreen, [this](const Arguments&) {
        context.getOverlays().hideWaiting();
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::DidSaveImageToAlbum, [this](const Arguments& a) {
        context.getOverlays().showDialog("", C::text(a, 0), {DesktopTexts::get(DesktopText::OK)}, [](int) {});
        // Posted without waiting for the dialog, so the game is told of the save even while the
        // message is still open.
        context.post(&QVJniHelperNative::didSaveImageToAlbum);
        return engine::JavaValue();
    });
}

void DesktopSystem::registerLinks()
{
    C::registerMethod(QVJniMethod::OpenUrl, [this](const Arguments& a) {
        std::string url = C::text(a, 0);
        // A promoted game's store page opens the sandbox store, as openAppStore does.
        if (isStorePage(url))
            openStorePage(url);
        else
            context.getUrlOpener().open(url);
        // Queued after either branch: a sandbox install is already recorded when the game sees the
        // player return.
        context.tripAway();
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::OpenRateUrl, [this](const Arguments&) {
        context.getUrlOpener().open(quenvale::QVGameCommon::getAppUrl());
        // The rating reward is paid when the player comes back from the store.
        context.tripAway();
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::OpenAppStore, [this](const Arguments& a) {
        // Unlike OpenUrl, this does not test for a store page: any address with a plain id
        // parameter installs that app.
        openStorePage(C::text(a, 0));
        // The install reward is paid when the player comes back from the store.
        context.tripAway();
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::ShowMoreGamesPage, [](const Arguments&) {
        engine::log("More games: the maker's page is not shown on the desktop");
        return engine::JavaValue();
    });
    C::registerMethod(QVJniMethod::OpenSupportMail, [this](const Arguments& a) {
        // A mail program is not started (only web links are ever opened): the stand-in's
        // composer says what the mail would hold.
        engine::log("Support mail to %s, subject \"%s\"", C::text(a, 0).c_str(), C::text(a, 1).c_str());
        context.getOverlays().showDialog(DesktopTexts::get(DesktopText::SupportMail),
            DesktopTexts::supportMail(C::text(a, 0), C::text(a, 1)), {DesktopTexts::get(DesktopText::OK)}, [](int) {});
        return engine::JavaValue();
    });
}

void DesktopSystem::registerFiles()
{
    C::registerMethod(QVJniMethod::GetQVAdKitFolderPath, [this](const Arguments&) {
        return engine::JavaValue(folder("QVAdKit"));
    });
    C::registerMethod(QVJniMethod::GetImageAlbumFolderPath, [this](const Arguments&) {
        return engine::JavaValue(folder("Pictures"));
    });
    C::registerMethod(QVJniMethod::DeleteFile, [this](const Arguments& a) {
        deleteFile(C::text(a, 0));
        return engine::JavaValue();
    });
}

void DesktopSystem::registerShareKit()
{
    C::registerMethod(QVJniMethod::ShareKitInit, none);
    C::registerMethod(QVJniMethod::ShareKitGetShareImageFilePath, [this](const Arguments&) {
        return engine::JavaValue(context.getDataDir() + "/share.jpg");
    });
    C::registerMethod(QVJniMethod::ShareKitSharePlatform, [this](const Arguments& a) {
        int platform = C::integer(a, 0);
        engine::log("Sandbox share on platform %d: %s", platform, C::text(a, 1).c_str());
        std::string share = DesktopTexts::get(DesktopText::Share);
        // The share text doubles as title and only button, and the message joins arguments 1 and 2
        // with a line break.
        context.getOverlays().showDialog(share, C::text(a, 1) + "\n" + C::text(a, 2), {share},
            [this, platform](int) {
                // Both notices travel in one posted call, so they stay in order, the share UI
                // before the result. The platform is copied because the call outlives this
                // handler.
                context.post([platform] {
                    quenvale::QVShareKitDidShowShareUI();
                    quenvale::QVShareKitCallback::didShare(platform);
                });
            });
        return engine::JavaValue();
    });
}

std::string DesktopSystem::folder(const std::string& name) const
{
    std::string path = context.getDataDir() + "/" + name;
    // A failure to create the folder is ignored and the path is returned all the same; an existing
    // folder is no error.
    std::error_code ignored;
    fs::create_directories(path, ignored);
    return path;
}

bool DesktopSystem::deleteFile(const std::string& path)
{
    std::error_code error;
    // Both paths are resolved first, so links and ".." are gone before the comparison:
    // /data/../etc/x is compared as /etc/x. The weak form also accepts a target that does not
    // exist.
    fs::path data = fs::weakly_canonical(context.getDataDir(), error);
    fs::path target = fs::weakly_canonical(path, error);
    // Compares whole path components, not characters: with data folder /d/game, the target
    // /d/game2/x differs at the second name, though its text begins the same. The data folder
    // itself is refused as well.
    auto mismatch = std::mismatch(data.begin(), data.end(), target.begin(), target.end());
    bool inside = !error && mismatch.first == data.end() && target != data;
    if (!inside) {
        engine::log("Not deleting %s: it is outside the data folder %s", path.c_str(), context.getDataDir().c_str());
        return false;
    }
    // Removes a file or an empty folder; a folder with contents stays. False also when there was
    // nothing to remove.
    return fs::remove(target, error);
}

bool DesktopSystem::isStorePage(const std::string& url)
{
    // An address with no usable id is not a store page, so OpenUrl hands it to the link opener.
    return UrlOpener::isWebAddress(url) && url.find("/store/apps/details?") != std::string::npos
        && !appIdOfStoreAddress(url).empty();
}

void DesktopSystem::openStorePage(const std::string& address)
{
    engine::log("Sandbox store page %s", address.c_str());
    std::string appId = appIdOfStoreAddress(address);
    if (!appId.empty())
        install(appId);
}

std::string DesktopSystem::appIdOfStoreAddress(const std::string& address)
{
    size_t query = address.find('?');
    if (query == std::string::npos)
        return {};
    size_t at = query;
    while (at != std::string::npos) {
        // Tested only right after '?' or '&', so "gid=7" does not match. In
        // "x?hl=en&id=com.a.b&r=1" the '&' at 7 matches, start is 11, end is 18, and the id is
        // "com.a.b".
        if (address.compare(at + 1, 3, "id=") == 0) {
            size_t start = at + 4;
            size_t end = address.find('&', start);
            std::string appId = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Package names only: anything else would not be an app and must not reach the file.
            bool plain = std::all_of(appId.begin(), appId.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '.' || c == '_' || c == '-';
            });
            // The first id parameter decides, even when it is refused. Escapes are not decoded, so
            // an id containing '%' gives an empty result.
            return plain ? appId : std::string();
        }
        at = address.find('&', at + 1);
    }
    return {};
}

void DesktopSystem::loadInstalled()
{
    // One id per line. Without the file the first read fails and the set stays empty.
    std::ifstream file(context.getDataDir() + "/" + kInstalledAppsFile);
    std::string line;
    while (std::getline(file, line))
        if (!line.empty())
            installed.insert(line);
}

void DesktopSystem::install(const std::string& appId)
{
    // A repeated install stops here, so the file gains no second line for the same id.
    if (!installed.insert(appId).second)
        return;
    // Append mode keeps the earlier ids. If the file cannot be written, the id still counts as
    // installed until the program ends.
    std::ofstream file(context.getDataDir() + "/" + kInstalledAppsFile, std::ios::app);
    file << appId << '\n';
    engine::log("Sandbox install of %s", appId.c_str());
}
