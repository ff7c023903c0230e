/*
 * Turns each bridge function into one static Java call: the function picks its row with a
 * QVJniMethod id and JavaCall makes the call with the arguments given. A few functions do more,
 * such as converting a banner position, composing the support mail's subject or saving a picture.
 * Two kinds of state hold back repeated requests: a flag for each guarded wall, and savingImage
 * for the album. Both are set here before the work starts and cleared by the QVJniDid...
 * functions, so a guarded request depends on the Java side reporting back.
 */
#include "platform/QVJniHelper.h"

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "config/BuildSettings.h"
#include "engine/base/Clock.h"
#include "engine/base/String.h"
#include "engine/jni/JavaCall.h"
#include "engine/render/Image.h"
#include "platform/QVBannerView.h"
#include "platform/QVJniMethods.h"

using engine::JavaCall;

namespace quenvale {

namespace {

const engine::JavaMethod& method(QVJniMethod id)
{
    return qvJniMethod(id);
}

/// The Java side's text as an autoreleased string object, null when it cannot be asked.
engine::String* callText(QVJniMethod id)
{
    // An empty optional becomes null, while an empty text from Java stays a string object, so
    // callers can tell "unavailable" from "".
    std::optional<std::string> text = JavaCall::callString(method(id));
    return text ? engine::String::create(*text) : nullptr;
}

std::string localized(const char* key)
{
    return QVLocalizedString::sharedInstance()->getLocalizedString(key)->getString();
}

/// A point wall that is open stays closed to new calls until the Java side reports back.
struct ShowingFlags {
    bool tapjoyPointWall = false;
    bool tapjoyVideoAd = false;
    bool liMeiPointWall = false;
};

ShowingFlags showing;
bool savingImage = false;

/// The album file's name: the current seconds directly followed by the microseconds.
std::string albumFileName()
{
    double now = engine::now();
    // The cast drops the fraction, which the next step scales to microseconds: 1700000000.25 gives
    // 1700000000 and 250000, so the name is "1700000000250000.jpg".
    auto seconds = static_cast<long long>(now);
    auto microseconds = static_cast<long long>((now - static_cast<double>(seconds)) * 1e6);
    return std::to_string(seconds) + std::to_string(microseconds) + ".jpg";
}

// Returns whether the JPEG was written. folder is filled in as well, because the success message
// shows it to the player.
bool writeToAlbum(engine::Image* image, std::string& folder)
{
    engine::String* path = QVJniGetImageAlbumFolderPath();
    folder = path ? path->getString() : std::string();
    // Covers both a null path and an empty one, and must come before folder.back(), which is
    // undefined on an empty string.
    if (folder.empty())
        return false;
    // Both "/album" and "/album/" lead to "/album/<name>", without a doubled slash.
    std::string separator = folder.back() == '/' ? "" : "/";
    return image->saveToJpeg(folder + separator + albumFileName());
}

void callGuarded(bool& flag, QVJniMethod id)
{
    if (flag)
        return;
    // Set before the call, so that a report arriving while the call is still running can clear it.
    // Set afterwards, the flag would overwrite that report and keep the wall closed.
    flag = true;
    JavaCall::callVoid(method(id));
}

} // namespace

void QVJniInitBannerAd() { JavaCall::callVoid(method(QVJniMethod::InitBannerAd)); }
void QVJniInitInterstitialAd() { JavaCall::callVoid(method(QVJniMethod::InitInterstitialAd)); }
void QVJniPrepareInterstitialAd() { JavaCall::callVoid(method(QVJniMethod::PrepareInterstitialAd)); }
bool QVJniShowInterstitialAd() { return JavaCall::callBool(method(QVJniMethod::ShowInterstitialAd)); }

void QVJniShowInterstitialAdAfterLoad(bool afterLoad)
{
    JavaCall::callVoid(method(QVJniMethod::ShowInterstitialAdAfterLoad), afterLoad);
}

void QVJniShowBannerAd() { JavaCall::callVoid(method(QVJniMethod::ShowBannerAd)); }
void QVJniShowBannerAdOnBottom() { JavaCall::callVoid(method(QVJniMethod::ShowBannerAdOnBottom)); }
// y is passed on unconverted, unlike in the XY variant below.
void QVJniShowBannerAdPositionY(float y) { JavaCall::callVoid(method(QVJniMethod::ShowBannerAdPositionY), y); }

void QVJniShowBannerAdPositionXY(float x, float y)
{
    QVBannerView::Viewport view = QVBannerView::getViewport();
    // With originY 40 and scaleY 1.5, a design y of 100 becomes 40 + 100 * 1.5 = 190 pixels.
    JavaCall::callVoid(method(QVJniMethod::ShowBannerAdPositionXY), x, view.originY + y * view.scaleY);
}

void QVJniDismissBannerAd() { JavaCall::callVoid(method(QVJniMethod::DismissBannerAd)); }
bool QVJniIsDisplayingBannerAd() { return JavaCall::callBool(method(QVJniMethod::IsDisplayingBannerAd)); }

void QVJniInitVideoAds() { JavaCall::callVoid(method(QVJniMethod::InitVideoAds)); }
bool QVJniIsVideoAdAvailable() { return JavaCall::callBool(method(QVJniMethod::IsVideoAdAvailable)); }
bool QVJniShowVideoAd() { return JavaCall::callBool(method(QVJniMethod::ShowVideoAd)); }
void QVJniShowInHouseAd() { JavaCall::callVoid(method(QVJniMethod::ShowInHouseAd)); }

void QVJniInitYouMiWall() { JavaCall::callVoid(method(QVJniMethod::InitYouMiWall)); }
void QVJniShowYouMiWall() { JavaCall::callVoid(method(QVJniMethod::ShowYouMiWall)); }
void QVJniInitTapjoy() { JavaCall::callVoid(method(QVJniMethod::InitTapjoy)); }
void QVJniShowTapjoyPointWall() { callGuarded(showing.tapjoyPointWall, QVJniMethod::ShowTapjoyPointWall); }
void QVJniShowTapjoyVideoAd() { callGuarded(showing.tapjoyVideoAd, QVJniMethod::ShowTapjoyVideoAd); }
void QVJniInitLiMei() { JavaCall::callVoid(method(QVJniMethod::InitLiMei)); }
void QVJniShowLiMeiPointWall() { callGuarded(showing.liMeiPointWall, QVJniMethod::ShowLiMeiPointWall); }
void QVJniInitWapsAd() { JavaCall::callVoid(method(QVJniMethod::InitWapsAd)); }
void QVJniShowWapsWall() { JavaCall::callVoid(method(QVJniMethod::ShowWapsWall)); }
void QVJniDidShowTapjoyPointWall() { showing.tapjoyPointWall = false; }
void QVJniDidShowTapjoyVideoAd() { showing.tapjoyVideoAd = false; }
void QVJniDidShowLiMeiPointWall() { showing.liMeiPointWall = false; }

void QVJniInitIAP() { JavaCall::callVoid(method(QVJniMethod::InitIAP)); }

void QVJniRequestLocalizedPrice(const std::vector<std::string>& productIds)
{
    JavaCall::callVoid(method(QVJniMethod::RequestLocalizedPrice), productIds);
}

void QVJniPurchaseProduct(const std::string& productId)
{
    JavaCall::callVoid(method(QVJniMethod::PurchaseProduct), productId);
}

void QVJniFinishPurchase(const std::string& productId, const std::string& transactionId)
{
    JavaCall::callVoid(method(QVJniMethod::FinishPurchase), productId, transactionId);
}

void QVJniUmengReportEvent(const std::string& eventId)
{
    JavaCall::callVoid(method(QVJniMethod::UmengReportEvent), eventId);
}

void QVJniShowAlert(const std::string& title, const std::string& message, const std::string& button)
{
    JavaCall::callVoid(method(QVJniMethod::ShowAlert), title, message, button);
}

void QVJniShowRateAlert()
{
    // The three arguments are all strings, so the compiler would not notice a swap; their order
    // has to follow the Java method's parameters.
    JavaCall::callVoid(method(QVJniMethod::ShowRateAlert), localized("RateMessage"), localized("Rate"),
        localized("RateLater"));
}

void QVJniOpenRateUrl() { JavaCall::callVoid(method(QVJniMethod::OpenRateUrl)); }

void QVJniOpenSupportMail()
{
    engine::String* name = QVJniGetAppName();
    engine::String* version = QVJniGetAppVersion();
    // A null name or version is replaced by "", since a null pointer must not reach %s. The name
    // "Game", version "1.2" and the text "Support" give "Game V1.2 Support".
    engine::String* subject = engine::String::createWithFormat("%s V%s %s", name ? name->getCString() : "",
        version ? version->getCString() : "", localized("Support").c_str());
    JavaCall::callVoid(method(QVJniMethod::OpenSupportMail), buildsettings::kSupportAddress, subject->getString(),
        localized("SupportMessage"), localized("Send"));
}

void QVJniShowMoreGamesPage() { JavaCall::callVoid(method(QVJniMethod::ShowMoreGamesPage)); }
void QVJniCheckUpdate() { JavaCall::callVoid(method(QVJniMethod::CheckUpdate)); }
void QVJniGameExit() { JavaCall::callVoid(method(QVJniMethod::GameExit)); }

engine::String* QVJniGetAppName() { return callText(QVJniMethod::GetAppName); }
engine::String* QVJniGetAppVersion() { return callText(QVJniMethod::GetAppVersion); }
engine::String* QVJniGetAppPackageName() { return callText(QVJniMethod::GetAppPackageName); }

bool QVJniIsInstalledApp(const std::string& packageName)
{
    return JavaCall::callBool(method(QVJniMethod::IsInstalledApp), packageName);
}

void QVJniOpenUrl(const std::string& url) { JavaCall::callVoid(method(QVJniMethod::OpenUrl), url); }

void QVJniOpenAppStore(const std::string& storeAddress)
{
    JavaCall::callVoid(method(QVJniMethod::OpenAppStore), storeAddress);
}

engine::String* QVJniGetQVAdKitFolderPath() { return callText(QVJniMethod::GetQVAdKitFolderPath); }
void QVJniDeleteFile(const std::string& path) { JavaCall::callVoid(method(QVJniMethod::DeleteFile), path); }
engine::String* QVJniGetImageAlbumFolderPath() { return callText(QVJniMethod::GetImageAlbumFolderPath); }

void QVJniShowWaitingScreen(const std::string& text)
{
    JavaCall::callVoid(method(QVJniMethod::ShowWaitingScreen), text);
}

void QVJniDismissWaitingScreen() { JavaCall::callVoid(method(QVJniMethod::DismissWaitingScreen)); }

void QVJniDidSaveImageToAlbum(const std::string& message)
{
    JavaCall::callVoid(method(QVJniMethod::DidSaveImageToAlbum), message);
}

void QVJniSaveImageToAlbumFailed(const std::string& message)
{
    // Failure uses the same Java method as success; only the text tells the player which it was.
    // It therefore takes part in the same confirmation that ends a save.
    JavaCall::callVoid(method(QVJniMethod::DidSaveImageToAlbum), message);
}

// Runs the whole save in one pass: takes the guard, shows the waiting screen if asked, writes the
// file, closes the screen and sends one message. The guard stays taken after the return, until
// QVJniDidFinishSavingImageToAlbum is called.
void QVJniSaveImageToAlbumAsync(engine::Image* image, bool showWaiting)
{
    if (savingImage)
        return;
    savingImage = true;
    if (!image) {
        // Without a picture no message is sent, so no confirmation would follow; the guard has to
        // be released here or later saves would be dropped.
        savingImage = false;
        return;
    }
    if (showWaiting)
        QVJniShowWaitingScreen(localized("Saving") + "...");
    std::string folder;
    // The result is known when this returns, so the waiting screen can be closed before either
    // message appears.
    bool saved = writeToAlbum(image, folder);
    if (showWaiting)
        QVJniDismissWaitingScreen();
    if (!saved) {
        // savingImage stays true on this path too, because the failure message is also confirmed
        // from the Java side. A new early exit that sends no message would have to clear the flag
        // itself.
        QVJniSaveImageToAlbumFailed(localized("ImageSavedFailed"));
        return;
    }
    // The Chinese form has no closing full stop. In other languages the text "Saved" and folder
    // "/album" give "Saved(/album).".
    const char* format = QVLanguageHelper::getCurrentLanguage() == kQVLanguageChinese ? "%s(%s)" : "%s(%s).";
    QVJniDidSaveImageToAlbum(
        engine::String::createWithFormat(format, localized("ImageSavedMessage").c_str(), folder.c_str())->getString());
}

void QVJniDidFinishSavingImageToAlbum() { savingImage = false; }

void QVJniCancelAllLocalNotifications() { JavaCall::callVoid(method(QVJniMethod::CancelAllLocalNotifications)); }

void QVJniScheduleLocalNotification(double secondsFromNow, const std::string& message)
{
    JavaCall::callVoid(method(QVJniMethod::ScheduleLocalNotification), secondsFromNow, message);
}

} // namespace quenvale
