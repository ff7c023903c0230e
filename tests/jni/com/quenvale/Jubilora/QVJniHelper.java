package com.quenvale.Jubilora;

/** Test double of the app's bridge class: records each call and can call the game back. */
public final class QVJniHelper {
    private QVJniHelper() {}

    // Called by the game.
    public static void initBannerAd() { Calls.record("initBannerAd"); }
    public static void initInterstitalAd() { Calls.record("initInterstitalAd"); }
    public static void prepareInterstitialAd() { Calls.record("prepareInterstitialAd"); }
    public static boolean showInterstitialAd() { Calls.record("showInterstitialAd"); return (Boolean) Calls.answer("showInterstitialAd", true); }
    public static void showInterstitialAfterLoad(boolean afterLoad) { Calls.record("showInterstitialAfterLoad", afterLoad); }
    public static void showBannerAd() { Calls.record("showBannerAd()"); }
    public static void showBannerAdOnBottom() { Calls.record("showBannerAdOnBottom"); }
    public static void showBannerAd(float y) { Calls.record("showBannerAd(F)", y); }
    public static void showBannerAd(float x, float y) { Calls.record("showBannerAd(FF)", x, y); }
    public static void dismissBannerAd() { Calls.record("dismissBannerAd"); }
    public static boolean isDisplayingBannerAd() { Calls.record("isDisplayingBannerAd"); return (Boolean) Calls.answer("isDisplayingBannerAd", true); }
    public static void initVideoAds() { Calls.record("initVideoAds"); }
    public static boolean isVideoAdAvailable() { Calls.record("isVideoAdAvailable"); return (Boolean) Calls.answer("isVideoAdAvailable", true); }
    public static boolean showVideoAd() {
        Calls.record("showVideoAd");
        Object answer = Calls.answer("showVideoAd", true);
        if ("throw".equals(answer)) {
            throw new IllegalStateException("no video network");
        }
        return (Boolean) answer;
    }
    public static void showInHouseAd() { Calls.record("showInHouseAd"); }
    public static void initYouMiWall() { Calls.record("initYouMiWall"); }
    public static void showYouMiWall() { Calls.record("showYouMiWall"); }
    public static void initTapjoy() { Calls.record("initTapjoy"); }
    public static void showTapjoyPointsWall() {
        Calls.record("showTapjoyPointsWall");
        if (Boolean.TRUE.equals(Calls.answer("reportWallAtOnce", false))) {
            didShowTapjoyPointWall();
        }
    }
    public static void showTapjoyVideoAd() { Calls.record("showTapjoyVideoAd"); }
    public static void initLiMei() { Calls.record("initLiMei"); }
    public static void showLiMeiPointWall() { Calls.record("showLiMeiPointWall"); }
    public static void initWapsAd() { Calls.record("initWapsAd"); }
    public static void showWapsWall() { Calls.record("showWapsWall"); }
    public static void initIAP() { Calls.record("initIAP"); }
    public static void requestLocalizedPrice(String[] productIds) { Calls.record("requestLocalizedPrice", (Object) productIds); }
    public static void purchaseProduct(String productId) { Calls.record("purchaseProduct", productId); }
    public static void finishPurchase(String productId, String transactionId) { Calls.record("finishPurchase", productId, transactionId); }
    public static void umengReportEvent(String eventId) { Calls.record("umengReportEvent", eventId); }
    public static void showAlert(String title, String message, String button) { Calls.record("showAlert", title, message, button); }
    public static void showAlertRate(String message, String rate, String later) { Calls.record("showAlertRate", message, rate, later); }
    public static void openRateUrl() { Calls.record("openRateUrl"); }
    public static void openSupportMail(String address, String subject, String message, String send) { Calls.record("openSupportMail", address, subject, message, send); }
    public static void showMoreGamesPage() { Calls.record("showMoreGamesPage"); }
    public static void checkUpdate() { Calls.record("checkUpdate"); }
    public static void gameExit() { Calls.record("gameExit"); }
    public static String getAppName() { Calls.record("getAppName"); return (String) Calls.answer("getAppName", "Jubilora"); }
    public static String getAppVersion() { Calls.record("getAppVersion"); return (String) Calls.answer("getAppVersion", "1.0"); }
    public static String getAppPackageName() { Calls.record("getAppPackageName"); return (String) Calls.answer("getAppPackageName", "com.quenvale.Jubilora"); }
    public static boolean isInstalledApp(String packageName) { Calls.record("isInstalledApp", packageName); return packageName.equals(Calls.answer("installedApp", "")); }
    public static void openUrl(String url) { Calls.record("openUrl", url); }
    public static void openAppStore(String address) { Calls.record("openAppStore", address); }
    public static String getQVAdKitFolderPath() { Calls.record("getQVAdKitFolderPath"); return (String) Calls.answer("getQVAdKitFolderPath", "/tmp/adkit"); }
    public static void deleteFile(String path) { Calls.record("deleteFile", path); new java.io.File(path).delete(); }
    public static String getImageAlbumFolderPath() { Calls.record("getImageAlbumFolderPath"); return (String) Calls.answer("getImageAlbumFolderPath", null); }
    public static void showWaitingScreen(String text) { Calls.record("showWaitingScreen", text); }
    public static void dismissWaitingScreen() { Calls.record("dismissWaitingScreen"); }
    public static void didSaveImageToAlbum(String message) { Calls.record("didSaveImageToAlbum(String)", message); }
    public static void cancelAllLocalNotifications() { Calls.record("cancelAllLocalNotifications"); }
    public static void scheduleLocalNotification(double seconds, String message) { Calls.record("scheduleLocalNotification", seconds, message); }

    // The game's native side, called by the app.
    public static native int getCurrentLanguage();
    public static native String getDefaultAdmobBannerID();
    public static native String getDefaultAdmobInterstitialID();
    public static native String getYouMiAppID();
    public static native String getYouMiAppSecret();
    public static native String getTapjoyAppID();
    public static native String getTapjoyAppSecret();
    public static native String getLiMeiWallUnitID();
    public static native String getWapsAppID();
    public static native boolean isChartboostEnable();
    public static native boolean isVungleEnable();
    public static native boolean isAdColonyEnable();
    public static native String getChartboostAppID();
    public static native String getChartboostAppSecret();
    public static native String getVungleAppID();
    public static native String getAdColonyAppID();
    public static native String getAdColonyZoneID();
    public static native int getInterstitialPriority();
    public static native void setBannerAdHeightInternal(float y, float height);
    public static native void postWillShowBannerAdNotification();
    public static native void postWillDismissBannerAdNotification();
    public static native void videoAdsDidCache(int platform);
    public static native void videoAdsDidShow(int platform);
    public static native void videoAdsDidDismiss(int platform);
    public static native void videoAdsCompleted(int platform);
    public static native void didGetYouMiWallPoints(int points);
    public static native void didGetWapsWallPoints(int points);
    public static native void didGetLiMeiPoints(int points);
    public static native void didGetTapjoyPoints(int points);
    public static native void didShowTapjoyPointWall();
    public static native void didShowTapjoyVideoAd();
    public static native void didShowLiMeiPointWall();
    public static native void didPressRateButton();
    public static native void didPressRateLaterButton();
    public static native boolean isIAPUseSystemUI();
    public static native boolean isConsumableProduct(String productId);
    public static native void didUpdateAllLocalizedPrice(String[] productIds, String[] prices);
    public static native void updateAllLocalizedPriceFailed(String message);
    public static native void didPurchaseProduct(String productId, String transactionId);
    public static native void purchaseProductFailed(String productId, String message, int code);
    public static native void didSaveImageToAlbum();
}
