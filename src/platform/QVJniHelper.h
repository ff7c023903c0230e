// The native side of the app's Java class QVJniHelper: one function per static Java
// method the game calls (adverts, store, alerts, links, app facts, files, notifications).
// When the Java method cannot be found a call does nothing and returns false, 0 or null.
// Texts come back as autoreleased string objects; null means "unavailable".
#pragma once

#include <string>
#include <vector>

namespace engine {
class Image;
class String;
}

namespace quenvale {

void QVJniInitBannerAd();
void QVJniInitInterstitialAd();
void QVJniPrepareInterstitialAd();
bool QVJniShowInterstitialAd();
void QVJniShowInterstitialAdAfterLoad(bool afterLoad);
void QVJniShowBannerAd();
void QVJniShowBannerAdOnBottom();
/// y in design units.
void QVJniShowBannerAdPositionY(float y);
/// x as given; y is turned into screen pixels of the GL view (viewport origin plus y
/// times the view's vertical scale).
void QVJniShowBannerAdPositionXY(float x, float y);
void QVJniDismissBannerAd();
bool QVJniIsDisplayingBannerAd();

void QVJniInitVideoAds();
bool QVJniIsVideoAdAvailable();
bool QVJniShowVideoAd();
void QVJniShowInHouseAd();

void QVJniInitYouMiWall();
void QVJniShowYouMiWall();
void QVJniInitTapjoy();
/// The three point walls below open once until the Java side reports them shown.
void QVJniShowTapjoyPointWall();
void QVJniShowTapjoyVideoAd();
void QVJniInitLiMei();
void QVJniShowLiMeiPointWall();
void QVJniInitWapsAd();
void QVJniShowWapsWall();
/// Called back by the Java side when the wall has been shown: opens the guard again.
void QVJniDidShowTapjoyPointWall();
void QVJniDidShowTapjoyVideoAd();
void QVJniDidShowLiMeiPointWall();

void QVJniInitIAP();
/// The product ids of the whole catalogue, in catalogue order.
void QVJniRequestLocalizedPrice(const std::vector<std::string>& productIds);
void QVJniPurchaseProduct(const std::string& productId);
/// Tells the store that the purchase's coins are on the disk: until then the store keeps
/// the purchase and delivers it again (at the next start, as real stores do).
void QVJniFinishPurchase(const std::string& productId, const std::string& transactionId);
void QVJniUmengReportEvent(const std::string& eventId);

void QVJniShowAlert(const std::string& title, const std::string& message, const std::string& button);
/// The localized "RateMessage", "Rate" and "RateLater".
void QVJniShowRateAlert();
void QVJniOpenRateUrl();
/// To the support address, subject "<app name> V<version> <Support>".
void QVJniOpenSupportMail();
void QVJniShowMoreGamesPage();
void QVJniCheckUpdate();
void QVJniGameExit();

engine::String* QVJniGetAppName();
engine::String* QVJniGetAppVersion();
engine::String* QVJniGetAppPackageName();
bool QVJniIsInstalledApp(const std::string& packageName);
void QVJniOpenUrl(const std::string& url);
void QVJniOpenAppStore(const std::string& storeAddress);

/// Folder of the promotion kit's downloaded files.
engine::String* QVJniGetQVAdKitFolderPath();
void QVJniDeleteFile(const std::string& path);
engine::String* QVJniGetImageAlbumFolderPath();
void QVJniShowWaitingScreen(const std::string& text);
void QVJniDismissWaitingScreen();
void QVJniDidSaveImageToAlbum(const std::string& message);
void QVJniSaveImageToAlbumFailed(const std::string& message);

/// Writes the picture into the photo album folder as "<seconds><microseconds>.png" and
/// has the Java side tell the player where. One save at a time: another one asked for
/// before the Java side confirms the message is dropped.
void QVJniSaveImageToAlbumAsync(engine::Image* image, bool showWaiting);
/// From the Java side: the message was shown, a new save may start.
void QVJniDidFinishSavingImageToAlbum();

void QVJniCancelAllLocalNotifications();
void QVJniScheduleLocalNotification(double secondsFromNow, const std::string& message);

} // namespace quenvale
