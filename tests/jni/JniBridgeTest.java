import com.jubilora.engine.EngineNative;
import com.quenvale.Jubilora.Calls;
import com.quenvale.Jubilora.QVJniHelper;
import com.quenvale.Jubilora.QVGameRenderer;
import com.quenvale.Jubilora.QVJniShareKitHelper;

import java.io.File;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.List;

/**
 * Drives the game's JNI bridge in a real JVM: every native-to-Java function must reach its
 * Java double under its name and signature, and every native method the app calls must
 * reach the game. Prints "N passed, N failed"; exits non-zero on any failure.
 */
public final class JniBridgeTest {
    private static native String callNative(String name, String[] args);

    private static int passed;
    private static int failed;

    private static String run(String name, String... args) {
        return callNative(name, args);
    }

    private static void check(String what, Object expected, Object actual) {
        if (String.valueOf(expected).equals(String.valueOf(actual))) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED " + what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    /** Runs one native function and checks the single call it made and its answer. */
    private static void row(String name, String[] args, String expectedCall, String expectedAnswer) {
        Calls.taken();
        String answer = run(name, args);
        check(name + " answer", expectedAnswer, answer);
        check(name + " call", "[" + expectedCall + "]", Calls.taken());
    }

    private static String[] a(String... args) {
        return args;
    }

    private static void everyNativeToJavaRow() {
        String[][] rows = {
            {"QVJniInitBannerAd", "", "initBannerAd", "ok"},
            {"QVJniInitInterstitialAd", "", "initInterstitalAd", "ok"},
            {"QVJniPrepareInterstitialAd", "", "prepareInterstitialAd", "ok"},
            {"QVJniShowInterstitialAd", "", "showInterstitialAd", "true"},
            {"QVJniShowInterstitialAdAfterLoad", "true", "showInterstitialAfterLoad|true", "ok"},
            {"QVJniShowBannerAd", "", "showBannerAd()", "ok"},
            {"QVJniShowBannerAdOnBottom", "", "showBannerAdOnBottom", "ok"},
            {"QVJniShowBannerAdPositionY", "12.5", "showBannerAd(F)|12.5", "ok"},
            {"QVJniDismissBannerAd", "", "dismissBannerAd", "ok"},
            {"QVJniIsDisplayingBannerAd", "", "isDisplayingBannerAd", "true"},
            {"QVJniInitVideoAds", "", "initVideoAds", "ok"},
            {"QVJniIsVideoAdAvailable", "", "isVideoAdAvailable", "true"},
            {"QVJniShowVideoAd", "", "showVideoAd", "true"},
            {"QVJniShowInHouseAd", "", "showInHouseAd", "ok"},
            {"QVJniInitYouMiWall", "", "initYouMiWall", "ok"},
            {"QVJniShowYouMiWall", "", "showYouMiWall", "ok"},
            {"QVJniInitTapjoy", "", "initTapjoy", "ok"},
            {"QVJniInitLiMei", "", "initLiMei", "ok"},
            {"QVJniInitWapsAd", "", "initWapsAd", "ok"},
            {"QVJniShowWapsWall", "", "showWapsWall", "ok"},
            {"QVJniInitIAP", "", "initIAP", "ok"},
            {"QVJniRequestLocalizedPrice", "coins.1,coins.2", "requestLocalizedPrice|coins.1,coins.2", "ok"},
            {"QVJniPurchaseProduct", "coins.1", "purchaseProduct|coins.1", "ok"},
            {"QVJniFinishPurchase", "coins.1,T1", "finishPurchase|coins.1|T1", "ok"},
            {"QVJniUmengReportEvent", "Buy", "umengReportEvent|Buy", "ok"},
            {"QVJniShowAlert", "T,M,OK", "showAlert|T|M|OK", "ok"},
            {"QVJniOpenRateUrl", "", "openRateUrl", "ok"},
            {"QVJniShowMoreGamesPage", "", "showMoreGamesPage", "ok"},
            {"QVJniCheckUpdate", "", "checkUpdate", "ok"},
            {"QVJniGameExit", "", "gameExit", "ok"},
            {"QVJniGetAppName", "", "getAppName", "Jubilora"},
            {"QVJniGetAppVersion", "", "getAppVersion", "1.0"},
            {"QVJniGetAppPackageName", "", "getAppPackageName", "com.quenvale.Jubilora"},
            {"QVJniIsInstalledApp", "com.other.Game", "isInstalledApp|com.other.Game", "false"},
            {"QVJniOpenUrl", "http://example.com/a?b=1", "openUrl|http://example.com/a?b=1", "ok"},
            {"QVJniOpenAppStore", "market://details?id=x", "openAppStore|market://details?id=x", "ok"},
            {"QVJniGetQVAdKitFolderPath", "", "getQVAdKitFolderPath", "/tmp/adkit"},
            {"QVJniDeleteFile", "/nonexistent/file", "deleteFile|/nonexistent/file", "ok"},
            {"QVJniGetImageAlbumFolderPath", "", "getImageAlbumFolderPath", ""},
            {"QVJniShowWaitingScreen", "Wait", "showWaitingScreen|Wait", "ok"},
            {"QVJniDismissWaitingScreen", "", "dismissWaitingScreen", "ok"},
            {"QVJniDidSaveImageToAlbum", "Saved", "didSaveImageToAlbum(String)|Saved", "ok"},
            {"QVJniSaveImageToAlbumFailed", "Failed", "didSaveImageToAlbum(String)|Failed", "ok"},
            {"QVJniCancelAllLocalNotifications", "", "cancelAllLocalNotifications", "ok"},
            {"QVJniScheduleLocalNotification", "3600.5,Come back", "scheduleLocalNotification|3600.5|Come back", "ok"},
            {"QVUmengBeginLogPageView", "Menu", "beginLogPageView|Menu", "ok"},
            {"QVUmengEndLogPageView", "Menu", "endLogPageView|Menu", "ok"},
            {"QVUmengEvent", "Spin", "event(S)|Spin", "ok"},
            {"QVUmengEventLabel", "Spin,Big", "event(SS)|Spin|Big", "ok"},
            {"QVUmengEventAcc", "Spin,3", "event(SI)|Spin|3", "ok"},
            {"QVUmengEventLabelAcc", "Spin,Big,4", "event(SSI)|Spin|Big|4", "ok"},
            {"QVUmengEventAttributes", "VideoAd,VideoAd,Watch,Zone,2", "event(S[S[S)|VideoAd|2:VideoAd,Zone|2:Watch,2", "ok"},
            {"QVUmengBeginEvent", "Load", "beginEvent(S)|Load", "ok"},
            {"QVUmengEndEvent", "Load", "endEvent(S)|Load", "ok"},
            {"QVUmengBeginEventLabel", "Load,Cfg", "beginEvent(SS)|Load|Cfg", "ok"},
            {"QVUmengEndEventLabel", "Load,Cfg", "endEvent(SS)|Load|Cfg", "ok"},
            {"QVUmengEventDuration", "Load,250", "eventDuration(SI)|Load|250", "ok"},
            {"QVUmengEventDurationLabel", "Load,Cfg,250", "eventDuration(SSI)|Load|Cfg|250", "ok"},
            {"QVUmengUpdateOnlineConfig", "", "updateOnlineConfig", "ok"},
            {"QVUmengGetConfigParams", "Discount", "getConfigParams|Discount", ""},
            {"QVShareKitInit", "", "initShareKit", "ok"},
            {"QVJniShareKitGetShareImageFilePath", "", "getShareImageFilePath", ""},
        };
        for (String[] r : rows) {
            row(r[0], r[1].isEmpty() ? a() : r[1].split(","), r[2], r[3]);
        }
    }

    private static void textsThatNeedTheGame() {
        Calls.taken();
        run("QVJniShowRateAlert");
        check("rate alert asks with three texts", 1, Calls.taken().stream().filter(c -> c.startsWith("showAlertRate|")).count());
        Calls.setAnswer("getAppName", "Jubilora");
        Calls.setAnswer("getAppVersion", "2.1");
        run("QVJniOpenSupportMail");
        List<String> calls = Calls.taken();
        String mail = calls.get(calls.size() - 1);
        check("support mail subject", true, mail.startsWith("openSupportMail|support@") && mail.contains("|Jubilora V2.1 "));
        Calls.setAnswer("param:Discount", "1");
        check("online parameter text", "1", run("QVUmengGetConfigParams", "Discount"));
        check("unicode round trip", "[showAlert|\u6050\u559c|\ud83c\udf4e apple|OK]",
            runAndTake("QVJniShowAlert", "\u6050\u559c", "\ud83c\udf4e apple", "OK"));
    }

    private static List<String> runAndTake(String name, String... args) {
        Calls.taken();
        run(name, args);
        return Calls.taken();
    }

    private static void bannerPositionUsesTheViewport() {
        run("setFrame", "960", "1680");
        row("QVJniShowBannerAdPositionXY", a("10", "20"), "showBannerAd(FF)|10.0|80.0", "ok");
        run("setFrame", "480", "800");
        QVJniHelper.setBannerAdHeightInternal(-20, 100);
        check("banner partly below the view", "80.000000", run("bannerAdHeight"));
        QVJniHelper.setBannerAdHeightInternal(-300, 100);
        check("banner wholly below the view", "0.000000", run("bannerAdHeight"));
    }

    private static void guardsHoldUntilTheJavaSideReports() {
        String[][] guards = {{"QVJniShowTapjoyPointWall", "showTapjoyPointsWall"}, {"QVJniShowTapjoyVideoAd", "showTapjoyVideoAd"},
            {"QVJniShowLiMeiPointWall", "showLiMeiPointWall"}};
        Runnable[] reports = {QVJniHelper::didShowTapjoyPointWall, QVJniHelper::didShowTapjoyVideoAd, QVJniHelper::didShowLiMeiPointWall};
        for (int i = 0; i < guards.length; ++i) {
            Calls.taken();
            run(guards[i][0]);
            run(guards[i][0]);
            check(guards[i][0] + " opens once", "[" + guards[i][1] + "]", Calls.taken());
            reports[i].run();
            run(guards[i][0]);
            check(guards[i][0] + " opens again after the report", "[" + guards[i][1] + "]", Calls.taken());
        }
        // The Java side may report back from inside the call that opened the wall.
        QVJniHelper.didShowTapjoyPointWall();
        Calls.setAnswer("reportWallAtOnce", true);
        run("QVJniShowTapjoyPointWall");
        run("QVJniShowTapjoyPointWall");
        check("a report from inside the call reopens the wall", 2, Calls.taken().size());
        Calls.setAnswer("reportWallAtOnce", false);
        QVJniHelper.didShowTapjoyPointWall();

        Calls.taken();
        run("QVShareKitSharePlatform", "0", "Title", "Body", "none", "Tail");
        run("QVShareKitSharePlatform", "0", "Title", "Body", "none", "Tail");
        check("share without picture", "[getShareImageFilePath, shareContent|0|Title|Body||Tail]", Calls.taken());
        QVJniShareKitHelper.didShowShareUI();
        run("QVShareKitSharePlatform", "0", "Title", "Body", "none", "Tail");
        check("share again after the UI showed", 2, Calls.taken().size());
    }

    private static void albumSave(File folder) throws Exception {
        Calls.setAnswer("getImageAlbumFolderPath", folder.getPath());
        QVJniHelper.didSaveImageToAlbum();
        Calls.taken();
        run("QVJniSaveImageToAlbumAsync", "true");
        run("QVJniSaveImageToAlbumAsync", "true");
        List<String> calls = Calls.taken();
        check("album save asks once", 4, calls.size());
        check("album save waits, saves, tells", true, calls.get(0).startsWith("showWaitingScreen|") && calls.get(0).endsWith("...")
            && calls.get(2).equals("dismissWaitingScreen") && calls.get(3).startsWith("didSaveImageToAlbum(String)|"));
        File[] saved = folder.listFiles();
        check("album holds one picture", 1, saved == null ? 0 : saved.length);
        check("the album picture is a .jpg file", true, saved != null && saved.length == 1 && saved[0].getName().endsWith(".jpg"));
        QVJniHelper.didSaveImageToAlbum();
        run("QVJniSaveImageToAlbumAsync", "false");
        check("album save possible again", 2, Calls.taken().size());
        QVJniHelper.didSaveImageToAlbum();
    }

    private static void identifiersForTheJavaSide() {
        Object[][] ids = {
            {"AdMob banner", QVJniHelper.getDefaultAdmobBannerID(), 38}, {"AdMob interstitial", QVJniHelper.getDefaultAdmobInterstitialID(), 38},
            {"YouMi id", QVJniHelper.getYouMiAppID(), 16}, {"YouMi secret", QVJniHelper.getYouMiAppSecret(), 16},
            {"Tapjoy id", QVJniHelper.getTapjoyAppID(), 36}, {"Tapjoy secret", QVJniHelper.getTapjoyAppSecret(), 20},
            {"LiMei unit", QVJniHelper.getLiMeiWallUnitID(), 32}, {"Waps id", QVJniHelper.getWapsAppID(), 32},
            {"Chartboost id", QVJniHelper.getChartboostAppID(), 24}, {"Chartboost secret", QVJniHelper.getChartboostAppSecret(), 40},
            {"Vungle id", QVJniHelper.getVungleAppID(), 24}, {"AdColony id", QVJniHelper.getAdColonyAppID(), 21},
            {"AdColony zone", QVJniHelper.getAdColonyZoneID(), 20}, {"WeChat id", QVJniShareKitHelper.getWechatAppID(), 18},
        };
        for (Object[] id : ids) {
            check(id[0] + " length", id[2], ((String) id[1]).length());
        }
        check("networks enabled", "true true true",
            QVJniHelper.isChartboostEnable() + " " + QVJniHelper.isVungleEnable() + " " + QVJniHelper.isAdColonyEnable());
        run("setLanguage", "2");
        check("language", 2, QVJniHelper.getCurrentLanguage());
        run("setLanguage", "1");
        Calls.setAnswer("param:InterstitialAdPriority", "10");
        run("updateInterstitialAdPriority");
        check("interstitial priority", 10, QVJniHelper.getInterstitialPriority());
    }

    private static void notificationsFromTheJavaSide() {
        String[] names = {"kNotificationWillShowBannerAd", "kNotificationWillDismissBannerAd", "kNotificationVideoAdsDidCache",
            "kNotificationVideoAdsDidShow", "kNotificationVideoAdsDidDismiss", "kNotificationVideoAdsCompleted",
            "kNotificationDidReceivePointsFromWall", "kNotificationDidUpdateAllLocalizedPrice",
            "kNotificationUpdateAllLocalizedPriceFailed", "kNotificationPurchaseProductFailed"};
        for (String name : names) {
            run("observe", name);
        }
        QVJniHelper.postWillShowBannerAdNotification();
        QVJniHelper.postWillDismissBannerAdNotification();
        QVJniHelper.videoAdsDidCache(7);
        QVJniHelper.videoAdsDidShow(7);
        QVJniHelper.videoAdsDidDismiss(7);
        QVJniHelper.videoAdsCompleted(9);
        check("banner shown", "1:", run("seen", names[0]));
        check("banner dismissed", "1:", run("seen", names[1]));
        check("video cached", "1:7", run("seen", names[2]));
        check("video shown", "1:7", run("seen", names[3]));
        check("video dismissed", "1:7", run("seen", names[4]));
        check("video completed", "1:9", run("seen", names[5]));

        int coins = Integer.parseInt(run("coins"));
        Calls.taken();
        QVJniHelper.didGetYouMiWallPoints(10);
        QVJniHelper.didGetWapsWallPoints(20);
        QVJniHelper.didGetLiMeiPoints(30);
        QVJniHelper.didGetTapjoyPoints(40);
        QVJniHelper.didGetTapjoyPoints(0);
        check("wall points paid", coins + 100, Integer.parseInt(run("coins")));
        check("wall points announced", 4, Integer.parseInt(run("seen", names[6]).split(":")[0]));
        check("one alert per payment", 4, Calls.taken().stream().filter(c -> c.startsWith("showAlert|")).count());

        check("system purchase UI", true, QVJniHelper.isIAPUseSystemUI());
        check("unknown product is not consumable", false, QVJniHelper.isConsumableProduct("no.such.product"));
        QVJniHelper.didUpdateAllLocalizedPrice(new String[] {"a", "b", "c"}, new String[] {"$1", "$2"});
        check("prices updated", "1:", run("seen", names[7]));
        QVJniHelper.updateAllLocalizedPriceFailed("offline");
        check("prices failed", "1:", run("seen", names[8]));
        coins = Integer.parseInt(run("coins"));
        QVJniHelper.didPurchaseProduct("no.such.product", "t-1");
        check("unknown product pays nothing", coins, Integer.parseInt(run("coins")));
        QVJniHelper.purchaseProductFailed("no.such.product", "cancelled", 1);
        check("purchase failed", "1:", run("seen", names[9]));
    }

    private static void rateButtons() {
        run("setPlayGameTimes", "7");
        QVJniHelper.didPressRateLaterButton();
        check("rate later: 5 plays more, counted afresh", "false:10:0", run("appInfo"));
        QVJniHelper.didPressRateLaterButton();
        QVJniHelper.didPressRateLaterButton();
        check("rate later stops at 20", "false:20:0", run("appInfo"));
        QVJniHelper.didPressRateButton();
        check("rated", "true:20:0", run("appInfo"));
    }

    private static void shareCallbacksAreLogged() {
        run("captureLog");
        QVJniShareKitHelper.didShare(0);
        QVJniShareKitHelper.didShareFailed(0, "no app");
        check("share logged", "true", run("logged", "QVShareKitCallback::didShare: 0"));
        check("share failure logged", "true", run("logged", "QVShareKitCallback::didShareFailed: 0, errMsg: no app"));
    }

    /** The renderer's surface callback starts the game on the first surface only. */
    private static void rendererStartsTheGameOnce() {
        QVGameRenderer renderer = new QVGameRenderer();
        check("no game before the first surface", "null", run("gameApplication"));
        renderer.nativeInit(480, 800);
        String game = run("gameApplication");
        check("the first surface starts the game", false, game.equals("null"));
        renderer.nativeInit(480, 800);
        check("a recreated surface keeps the same game", game, run("gameApplication"));
    }

    /** The engine's entry points are found under their Java names and keep to the GL thread (here, main). */
    private static void engineEntryPointsKeepToTheGLThread() throws Exception {
        run("captureLog");
        check("the back key is the engine's", true, EngineNative.nativeKeyDown(EngineNative.KEYCODE_BACK));
        check("the menu key is the engine's", true, EngineNative.nativeKeyDown(EngineNative.KEYCODE_MENU));
        check("volume up is the app's", false, EngineNative.nativeKeyDown(24));
        EngineNative.nativeTouchesBegin(new int[] {0}, new float[] {10}, new float[] {10});
        EngineNative.nativeTouchesEnd(new int[] {0}, new float[] {10}, new float[] {10});
        EngineNative.nativeStep();
        check("a frame on the GL thread runs", "false", run("logged", "nativeStep called off the GL thread"));
        Thread other = new Thread(() -> {
            EngineNative.nativeStep();
            EngineNative.nativeKeyDown(EngineNative.KEYCODE_BACK);
        });
        other.start();
        other.join();
        check("a frame from another thread is refused", "true", run("logged", "EngineNative.nativeStep called off the GL thread: ignored"));
        check("a key from another thread is refused", "true", run("logged", "EngineNative.nativeKeyDown called off the GL thread: ignored"));
    }

    public static void main(String[] arguments) throws Exception {
        System.loadLibrary("jubilora_jni");
        File work = Files.createTempDirectory("jubilora-jni").toFile();
        File album = new File(work, "album");
        album.mkdirs();
        run("setWritablePath", work.getPath() + "/");

        everyNativeToJavaRow();
        textsThatNeedTheGame();
        bannerPositionUsesTheViewport();
        guardsHoldUntilTheJavaSideReports();
        albumSave(album);
        identifiersForTheJavaSide();
        notificationsFromTheJavaSide();
        rateButtons();
        shareCallbacksAreLogged();
        Calls.setAnswer("showVideoAd", "throw");
        check("a throwing Java method gives false", "false", run("QVJniShowVideoAd"));
        Calls.setAnswer("showVideoAd", true);
        check("and the bridge works on", "true", run("QVJniShowVideoAd"));
        check("null attributes send two empty arrays", "[event(S[S[S)|Id|0:|0:]", runAndTake("QVUmengEventAttributes", "Id", "null"));

        rendererStartsTheGameOnce();
        engineEntryPointsKeepToTheGLThread();

        for (File f : Arrays.asList(album.listFiles())) f.delete();
        album.delete();
        for (File f : work.listFiles()) f.delete();
        work.delete();
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
