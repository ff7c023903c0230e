// The native half of the JVM test: JniBridgeTest.callNative(name, args) runs one of the
// game's native-to-Java bridge functions (or a probe of the game's state) by name, inside
// the loaded libjubilora_jni, and answers with a text the Java side checks.
#include <jni.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ZEVav/QVLanguageHelper.h"
#include "app/NativeEntry.h"
#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/jvm/JniText.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "platform/QVAdController.h"
#include "engine/scene/Director.h"
#include "platform/QVJniHelper.h"
#include "platform/QVJniShareKitHelper.h"
#include "platform/QVJniUmengHelper.h"

using namespace quenvale;
using Args = std::vector<std::string>;
using Command = std::function<std::string(const Args&)>;

namespace {

// A null string becomes a visible marker, so the Java side can tell it from an empty one.
std::string text(engine::String* value) { return value ? value->getString() : "<null>"; }
std::string flag(bool value) { return value ? "true" : "false"; }
// std::stof throws on text that does not start with a number; the entry point turns that into a
// "failed" answer.
float number(const std::string& value) { return std::stof(value); }

/// Notifications seen since the test began, by name, with the last integer object.
struct Seen {
    // count goes up on each notification, but lastObject changes only when the object is an
    // Integer, so it can be older than the latest notification.
    int count = 0;
    std::string lastObject;
};
// Filled by the observers that observe() adds and read by the "seen" command. Nothing here clears
// it, so counts run on for the life of the process and a test has to compare against an earlier
// reading or use a name once.
std::map<std::string, Seen> notifications;
std::vector<std::string> logLines;

// One shared object that the observers are registered under. The static initialiser of kept
// retains it exactly once, on the first call, so that the "drain" command cannot release the last
// reference while observers still use it.
engine::Ref* observerTarget()
{
    static engine::Ref* target = engine::Integer::create(0);
    static bool kept = (target->retain(), true);
    (void)kept;
    return target;
}

std::string observe(const std::string& name)
{
    // The lambda copies name because it runs long after this call has returned and its argument is
    // gone.
    engine::NotificationCenter::getInstance()->addObserver(observerTarget(), [name](engine::Ref* object) {
        Seen& seen = notifications[name];
        ++seen.count;
        // refCast gives null for a null object or one of another type; such a notification is
        // counted but leaves lastObject as it was.
        if (auto* integer = engine::refCast<engine::Integer>(object))
            seen.lastObject = std::to_string(integer->getValue());
    }, name);
    return "ok";
}

engine::Image* smallImage()
{
    engine::Image* image = engine::Image::create();
    // Two by two pixels of four bytes make 16 bytes, all 200: the smallest useful picture for the
    // save and share calls, with no file to load.
    image->initWithRawData(std::vector<uint8_t>(2 * 2 * 4, 200), 2, 2, false);
    return image;
}

// Registers the bridge functions under their own names. The small helpers wrap one function
// signature each; signatures that fit none are written out by hand. The helpers reach commands by
// reference and are used only in here, while the stored lambdas copy the function pointer, so they
// stay valid after this returns. A function without a result answers "ok", which says only that
// the call came back, not that Java did what was asked.
void addBridgeCommands(std::map<std::string, Command>& commands)
{
    auto plain = [&](const char* name, void (*call)()) { commands[name] = [call](const Args&) { call(); return std::string("ok"); }; };
    auto boolean = [&](const char* name, bool (*call)()) { commands[name] = [call](const Args&) { return flag(call()); }; };
    auto textOf = [&](const char* name, engine::String* (*call)()) { commands[name] = [call](const Args&) { return text(call()); }; };
    auto oneText = [&](const char* name, void (*call)(const std::string&)) {
        // at() rather than [] throws when the test passes too few arguments, so the mistake comes
        // back as a "failed" answer instead of undefined behaviour.
        commands[name] = [call](const Args& a) { call(a.at(0)); return std::string("ok"); };
    };
    plain("QVJniInitBannerAd", QVJniInitBannerAd);
    plain("QVJniInitInterstitialAd", QVJniInitInterstitialAd);
    plain("QVJniPrepareInterstitialAd", QVJniPrepareInterstitialAd);
    boolean("QVJniShowInterstitialAd", QVJniShowInterstitialAd);
    // Answers the application's address, so the Java side can tell whether two calls saw the same
    // object. Null is spelled out, because how %p prints a null pointer differs between platforms.
    commands["gameApplication"] = [](const Args&) {
        char address[32];
        std::snprintf(address, sizeof address, "%p", static_cast<void*>(NativeEntry::getApplication()));
        return NativeEntry::getApplication() ? std::string(address) : std::string("null");
    };
    // Only the exact text "true" counts as true; anything else, "TRUE" or "1" included, is passed
    // as false.
    commands["QVJniShowInterstitialAdAfterLoad"] = [](const Args& a) { QVJniShowInterstitialAdAfterLoad(a.at(0) == "true"); return std::string("ok"); };
    plain("QVJniShowBannerAd", QVJniShowBannerAd);
    plain("QVJniShowBannerAdOnBottom", QVJniShowBannerAdOnBottom);
    commands["QVJniShowBannerAdPositionY"] = [](const Args& a) { QVJniShowBannerAdPositionY(number(a.at(0))); return std::string("ok"); };
    commands["QVJniShowBannerAdPositionXY"] = [](const Args& a) { QVJniShowBannerAdPositionXY(number(a.at(0)), number(a.at(1))); return std::string("ok"); };
    plain("QVJniDismissBannerAd", QVJniDismissBannerAd);
    boolean("QVJniIsDisplayingBannerAd", QVJniIsDisplayingBannerAd);
    plain("QVJniInitVideoAds", QVJniInitVideoAds);
    boolean("QVJniIsVideoAdAvailable", QVJniIsVideoAdAvailable);
    boolean("QVJniShowVideoAd", QVJniShowVideoAd);
    plain("QVJniShowInHouseAd", QVJniShowInHouseAd);
    plain("QVJniInitYouMiWall", QVJniInitYouMiWall);
    plain("QVJniShowYouMiWall", QVJniShowYouMiWall);
    plain("QVJniInitTapjoy", QVJniInitTapjoy);
    plain("QVJniShowTapjoyPointWall", QVJniShowTapjoyPointWall);
    plain("QVJniShowTapjoyVideoAd", QVJniShowTapjoyVideoAd);
    plain("QVJniInitLiMei", QVJniInitLiMei);
    plain("QVJniShowLiMeiPointWall", QVJniShowLiMeiPointWall);
    plain("QVJniInitWapsAd", QVJniInitWapsAd);
    plain("QVJniShowWapsWall", QVJniShowWapsWall);
    plain("QVJniInitIAP", QVJniInitIAP);
    // The whole argument list goes through as the product list, so its length is free and may be
    // zero.
    commands["QVJniRequestLocalizedPrice"] = [](const Args& a) { QVJniRequestLocalizedPrice(a); return std::string("ok"); };
    oneText("QVJniPurchaseProduct", QVJniPurchaseProduct);
    commands["QVJniFinishPurchase"] = [](const Args& a) { QVJniFinishPurchase(a.at(0), a.at(1)); return std::string("ok"); };
    oneText("QVJniUmengReportEvent", QVJniUmengReportEvent);
    commands["QVJniShowAlert"] = [](const Args& a) { QVJniShowAlert(a.at(0), a.at(1), a.at(2)); return std::string("ok"); };
    plain("QVJniShowRateAlert", QVJniShowRateAlert);
    plain("QVJniOpenRateUrl", QVJniOpenRateUrl);
    plain("QVJniOpenSupportMail", QVJniOpenSupportMail);
    plain("QVJniShowMoreGamesPage", QVJniShowMoreGamesPage);
    plain("QVJniCheckUpdate", QVJniCheckUpdate);
    plain("QVJniGameExit", QVJniGameExit);
    textOf("QVJniGetAppName", QVJniGetAppName);
    textOf("QVJniGetAppVersion", QVJniGetAppVersion);
    textOf("QVJniGetAppPackageName", QVJniGetAppPackageName);
    commands["QVJniIsInstalledApp"] = [](const Args& a) { return flag(QVJniIsInstalledApp(a.at(0))); };
    oneText("QVJniOpenUrl", QVJniOpenUrl);
    oneText("QVJniOpenAppStore", QVJniOpenAppStore);
    textOf("QVJniGetQVAdKitFolderPath", QVJniGetQVAdKitFolderPath);
    oneText("QVJniDeleteFile", QVJniDeleteFile);
    textOf("QVJniGetImageAlbumFolderPath", QVJniGetImageAlbumFolderPath);
    oneText("QVJniShowWaitingScreen", QVJniShowWaitingScreen);
    plain("QVJniDismissWaitingScreen", QVJniDismissWaitingScreen);
    oneText("QVJniDidSaveImageToAlbum", QVJniDidSaveImageToAlbum);
    oneText("QVJniSaveImageToAlbumFailed", QVJniSaveImageToAlbumFailed);
    commands["QVJniSaveImageToAlbumAsync"] = [](const Args& a) { QVJniSaveImageToAlbumAsync(smallImage(), a.at(0) == "true"); return std::string("ok"); };
    plain("QVJniCancelAllLocalNotifications", QVJniCancelAllLocalNotifications);
    commands["QVJniScheduleLocalNotification"] = [](const Args& a) { QVJniScheduleLocalNotification(std::stod(a.at(0)), a.at(1)); return std::string("ok"); };
}

// Same pattern as addBridgeCommands, with helpers of its own because those are local to that
// function. Numbers arrive as text, and std::stoi throws on text that is not a number.
void addUmengAndShareCommands(std::map<std::string, Command>& commands)
{
    auto oneText = [&](const char* name, void (*call)(const std::string&)) {
        commands[name] = [call](const Args& a) { call(a.at(0)); return std::string("ok"); };
    };
    auto twoTexts = [&](const char* name, void (*call)(const std::string&, const std::string&)) {
        commands[name] = [call](const Args& a) { call(a.at(0), a.at(1)); return std::string("ok"); };
    };
    oneText("QVUmengBeginLogPageView", QVUmengBeginLogPageView);
    oneText("QVUmengEndLogPageView", QVUmengEndLogPageView);
    oneText("QVUmengEvent", QVUmengEvent);
    twoTexts("QVUmengEventLabel", QVUmengEventLabel);
    commands["QVUmengEventAcc"] = [](const Args& a) { QVUmengEventAcc(a.at(0), std::stoi(a.at(1))); return std::string("ok"); };
    commands["QVUmengEventLabelAcc"] = [](const Args& a) { QVUmengEventLabelAcc(a.at(0), a.at(1), std::stoi(a.at(2))); return std::string("ok"); };
    // Arguments after the id are key, value, key, value...; "null" sends no dictionary.
    commands["QVUmengEventAttributes"] = [](const Args& a) {
        engine::Dictionary* attributes = nullptr;
        // Testing the size first keeps a[1] from being read when only the id was sent; that case
        // gives an empty dictionary, not a null one.
        if (a.size() < 2 || a[1] != "null") {
            attributes = engine::Dictionary::create();
            // Pairs start at 1, after the id, and i + 1 must exist, so a key without a value is
            // ignored. For id, a, 1, b the loop stores a = 1 and leaves b out. A key given twice
            // is set twice, in order.
            for (size_t i = 1; i + 1 < a.size(); i += 2)
                attributes->setObject(engine::String::create(a[i + 1]), a[i]);
        }
        QVUmengEventAttributes(a.at(0), attributes);
        return std::string("ok");
    };
    oneText("QVUmengBeginEvent", QVUmengBeginEvent);
    oneText("QVUmengEndEvent", QVUmengEndEvent);
    twoTexts("QVUmengBeginEventLabel", QVUmengBeginEventLabel);
    twoTexts("QVUmengEndEventLabel", QVUmengEndEventLabel);
    commands["QVUmengEventDuration"] = [](const Args& a) { QVUmengEventDuration(a.at(0), std::stoi(a.at(1))); return std::string("ok"); };
    commands["QVUmengEventDurationLabel"] = [](const Args& a) { QVUmengEventDurationLabel(a.at(0), a.at(1), std::stoi(a.at(2))); return std::string("ok"); };
    commands["QVUmengUpdateOnlineConfig"] = [](const Args&) { QVUmengUpdateOnlineConfig(); return std::string("ok"); };
    commands["QVUmengGetConfigParams"] = [](const Args& a) { return text(QVUmengGetConfigParams(a.at(0))); };
    commands["QVShareKitInit"] = [](const Args&) { QVShareKitInit(); return std::string("ok"); };
    commands["QVJniShareKitGetShareImageFilePath"] = [](const Args&) { return QVJniShareKitGetShareImageFilePath(); };
    commands["QVShareKitSharePlatform"] = [](const Args& a) {
        // The fourth argument picks the picture: "image" sends the small one, any other text sends
        // none. All five arguments are required, even for a share without a picture.
        QVShareKitSharePlatform(std::stoi(a.at(0)), a.at(1), a.at(2), a.at(3) == "image" ? smallImage() : nullptr, a.at(4));
        return std::string("ok");
    };
}

// Commands that set up or read the game's state rather than call into Java. They act on
// process-wide singletons, so what one test sets stays in force for the next until it is set
// again.
void addProbeCommands(std::map<std::string, Command>& commands)
{
    commands["setWritablePath"] = [](const Args& a) { engine::FileUtils::getInstance()->setWritablePath(a.at(0)); return std::string("ok"); };
    commands["setLanguage"] = [](const Args& a) { QVLanguageHelper::setCurrentLanguage(static_cast<QVLanguageType>(std::stoi(a.at(0)))); return std::string("ok"); };
    // A 480 x 800 design shown whole in a frame of the given pixels.
    commands["setFrame"] = [](const Args& a) {
        engine::Director* director = engine::Director::getInstance();
        // Showing the whole design takes the smaller of the two ratios. A 960 x 1920 frame gives
        // 960 / 480 = 2 and 1920 / 800 = 2.4, so the scale is 2 and the height has room to spare.
        director->setFrameSize({number(a.at(0)), number(a.at(1))});
        director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
        return std::string("ok");
    };
    commands["updateInterstitialAdPriority"] = [](const Args&) { QVAdController::updateInterstitialAdPriority(); return std::string("ok"); };
    commands["bannerAdHeight"] = [](const Args&) { return std::to_string(QVAdController::getBannerAdHeight()); };
    commands["observe"] = [](const Args& a) { return observe(a.at(0)); };
    // Answers count and last integer, such as "2:50". A name that never came has its entry made
    // here by [], and reads as "0:".
    commands["seen"] = [](const Args& a) { const Seen& s = notifications[a.at(0)]; return std::to_string(s.count) + ":" + s.lastObject; };
    // Lines are kept only from this call on, so it has to run before the action whose log is
    // checked.
    commands["captureLog"] = [](const Args&) { engine::setLogHandler([](const std::string& line) { logLines.push_back(line); }); return std::string("ok"); };
    // Searches for a part of a line, not a whole one, through everything captured so far; a match
    // may stem from an earlier step, so the text should be specific to the step.
    commands["logged"] = [](const Args& a) {
        for (const std::string& line : logLines)
            if (line.find(a.at(0)) != std::string::npos)
                return std::string("true");
        return std::string("false");
    };
    commands["coins"] = [](const Args&) { return std::to_string(DataSource::sharedDataSource()->getGameUser()->getCoinsCount()); };
    // Three values joined by colons, in the order rated, play count for the rating prompt, games
    // played: for example "false:3:5".
    commands["appInfo"] = [](const Args&) {
        AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
        return flag(info->getDidRate()) + ":" + std::to_string(info->getShowRatePlayTimes()) + ":" + std::to_string(info->getPlayGameTimes());
    };
    commands["setPlayGameTimes"] = [](const Args& a) { DataSource::sharedDataSource()->getAppInfo()->setPlayGameTimes(std::stoi(a.at(0))); return std::string("ok"); };
    // Empties the pool on request. Objects that earlier commands created and nobody retained may
    // be gone afterwards.
    commands["drain"] = [](const Args&) { engine::AutoreleasePool::getInstance()->drain(); return std::string("ok"); };
}

// The table is built once, on the first call, and is const from then on, so later lookups need no
// lock. The three groups share one map: a name registered twice would silently keep the later
// entry.
const std::map<std::string, Command>& allCommands()
{
    static const std::map<std::string, Command> commands = [] {
        std::map<std::string, Command> built;
        addBridgeCommands(built);
        addUmengAndShareCommands(built);
        addProbeCommands(built);
        return built;
    }();
    return commands;
}

} // namespace

// The JVM finds this function by its name, which spells the class JniBridgeTest, outside any
// package, and the method callNative; renaming either side breaks the link. The jclass parameter
// means the Java method is static. The command runs on the calling Java thread, and its answer is
// ready when this returns.
extern "C" JNIEXPORT jstring JNICALL Java_JniBridgeTest_callNative(JNIEnv* env, jclass, jstring name, jobjectArray args)
{
    std::string command = engine::toStdString(env, name);
    auto found = allCommands().find(command);
    std::string answer;
    // A C++ exception must not leave a native method and run into the JVM, so missing arguments
    // and unreadable numbers are caught here and come back as text in angle brackets.
    try {
        // The arguments are converted only for a known command. An unknown name gets an answer of
        // its own, so a misspelling in the test shows up as such.
        answer = found == allCommands().end() ? "<no such command " + command + ">"
                                              : found->second(engine::toStdStrings(env, args));
    } catch (const std::exception& error) {
        answer = std::string("<") + command + " failed: " + error.what() + ">";
    }
    return engine::toJavaString(env, answer);
}
