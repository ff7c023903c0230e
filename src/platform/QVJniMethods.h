// Every static Java method the game calls, by class path, method name and JNI signature.
// The bridge functions call through this table only, so a name or signature lives in
// exactly one place; the JVM test exercises every row against the app's Java classes.
#pragma once

#include <cstddef>

#include "engine/jni/JavaMethod.h"

namespace quenvale {

// JNI class paths use slashes instead of dots. Moving or renaming the Java class means changing
// its path here, and also the names of native functions exported for it.
constexpr const char* kQVJniHelperClass = "com/quenvale/Jubilora/QVJniHelper";
constexpr const char* kQVJniUmengHelperClass = "com/quenvale/Jubilora/QVJniUmengHelper";
// Calls go both ways for this class: the ShareKit rows below call into it, and its native methods
// report the outcome of a share back to the game.
constexpr const char* kQVJniShareKitHelperClass = "com/quenvale/Jubilora/QVJniShareKitHelper";

/// One row per native bridge function, named after it without its prefix.
enum class QVJniMethod {
    // The enumerators have no explicit values, so their position is their number: InitBannerAd is
    // 0 and ShowBannerAd is 5. That number is the index into kQVJniMethods, so a new id and its
    // row must be inserted at the same place in both lists.
    InitBannerAd, InitInterstitialAd, PrepareInterstitialAd, ShowInterstitialAd, ShowInterstitialAdAfterLoad,
    // Three of these ids are overloads of one Java method, showBannerAd; the signatures ()V, (F)V
    // and (FF)V tell them apart. An overload needs its own id, because a row holds just one
    // signature.
    ShowBannerAd, ShowBannerAdOnBottom, ShowBannerAdPositionY, ShowBannerAdPositionXY, DismissBannerAd,
    IsDisplayingBannerAd, InitVideoAds, IsVideoAdAvailable, ShowVideoAd, ShowInHouseAd,
    InitYouMiWall, ShowYouMiWall, InitTapjoy, ShowTapjoyPointWall, ShowTapjoyVideoAd,
    InitLiMei, ShowLiMeiPointWall, InitWapsAd, ShowWapsWall, InitIAP,
    // UmengReportEvent belongs to the main helper class, unlike the Umeng ids further down. The id
    // and the Java name may also differ, as with ShowRateAlert and showAlertRate; the call uses
    // the row's text, so that has to match the Java spelling exactly.
    RequestLocalizedPrice, PurchaseProduct, FinishPurchase, UmengReportEvent, ShowAlert, ShowRateAlert,
    OpenRateUrl, OpenSupportMail, ShowMoreGamesPage, CheckUpdate, GameExit,
    GetAppName, GetAppVersion, GetAppPackageName, IsInstalledApp, OpenUrl,
    OpenAppStore, GetQVAdKitFolderPath, DeleteFile, GetImageAlbumFolderPath, ShowWaitingScreen,
    // ScheduleLocalNotification has the signature (DLjava/lang/String;)V: the delay travels as a
    // Java double, so the C++ side passes a double and not an integer or float.
    DismissWaitingScreen, DidSaveImageToAlbum, CancelAllLocalNotifications, ScheduleLocalNotification,

    // From here on the rows use the Umeng helper class. The five ids starting with UmengEvent up
    // to UmengEventAttributes all call Java's event and differ only in signature, from one string
    // up to a string with two string arrays.
    UmengBeginLogPageView, UmengEndLogPageView, UmengEvent, UmengEventLabel, UmengEventAcc,
    UmengEventLabelAcc, UmengEventAttributes, UmengBeginEvent, UmengEndEvent, UmengBeginEventLabel,
    // The two duration ids share the Java name eventDuration; the label variant has one more
    // string before the int. UmengGetConfigParams is the only row of this group that returns
    // something, a string.
    UmengEndEventLabel, UmengEventDuration, UmengEventDurationLabel, UmengUpdateOnlineConfig, UmengGetConfigParams,

    // These use the share helper class. ShareKitSharePlatform takes an int followed by four
    // strings, so an argument in the wrong place among the strings would still fit the signature.
    ShareKitInit, ShareKitGetShareImageFilePath, ShareKitSharePlatform,

    // Has no row and must stay last: its value is then the number of ids before it, which the
    // check below compares with the length of the table.
    Count
};

// Pairs an id with its Java method. The lookup goes by position and never reads the id; it is
// there so that the order can be checked at compile time.
struct QVJniMethodRow {
    QVJniMethod id;
    engine::JavaMethod method;
};

// clang-format off
constexpr QVJniMethodRow kQVJniMethods[] = {
    {QVJniMethod::InitBannerAd, {kQVJniHelperClass, "initBannerAd", "()V"}},
    {QVJniMethod::InitInterstitialAd, {kQVJniHelperClass, "initInterstitalAd", "()V"}},
    {QVJniMethod::PrepareInterstitialAd, {kQVJniHelperClass, "prepareInterstitialAd", "()V"}},
    {QVJniMethod::ShowInterstitialAd, {kQVJniHelperClass, "showInterstitialAd", "()Z"}},
    {QVJniMethod::ShowInterstitialAdAfterLoad, {kQVJniHelperClass, "showInterstitialAfterLoad", "(Z)V"}},
    {QVJniMethod::ShowBannerAd, {kQVJniHelperClass, "showBannerAd", "()V"}},
    {QVJniMethod::ShowBannerAdOnBottom, {kQVJniHelperClass, "showBannerAdOnBottom", "()V"}},
    {QVJniMethod::ShowBannerAdPositionY, {kQVJniHelperClass, "showBannerAd", "(F)V"}},
    {QVJniMethod::ShowBannerAdPositionXY, {kQVJniHelperClass, "showBannerAd", "(FF)V"}},
    {QVJniMethod::DismissBannerAd, {kQVJniHelperClass, "dismissBannerAd", "()V"}},
    {QVJniMethod::IsDisplayingBannerAd, {kQVJniHelperClass, "isDisplayingBannerAd", "()Z"}},
    {QVJniMethod::InitVideoAds, {kQVJniHelperClass, "initVideoAds", "()V"}},
    {QVJniMethod::IsVideoAdAvailable, {kQVJniHelperClass, "isVideoAdAvailable", "()Z"}},
    {QVJniMethod::ShowVideoAd, {kQVJniHelperClass, "showVideoAd", "()Z"}},
    {QVJniMethod::ShowInHouseAd, {kQVJniHelperClass, "showInHouseAd", "()V"}},
    {QVJniMethod::InitYouMiWall, {kQVJniHelperClass, "initYouMiWall", "()V"}},
    {QVJniMethod::ShowYouMiWall, {kQVJniHelperClass, "showYouMiWall", "()V"}},
    {QVJniMethod::InitTapjoy, {kQVJniHelperClass, "initTapjoy", "()V"}},
    {QVJniMethod::ShowTapjoyPointWall, {kQVJniHelperClass, "showTapjoyPointsWall", "()V"}},
    {QVJniMethod::ShowTapjoyVideoAd, {kQVJniHelperClass, "showTapjoyVideoAd", "()V"}},
    {QVJniMethod::InitLiMei, {kQVJniHelperClass, "initLiMei", "()V"}},
    {QVJniMethod::ShowLiMeiPointWall, {kQVJniHelperClass, "showLiMeiPointWall", "()V"}},
    {QVJniMethod::InitWapsAd, {kQVJniHelperClass, "initWapsAd", "()V"}},
    {QVJniMethod::ShowWapsWall, {kQVJniHelperClass, "showWapsWall", "()V"}},
    {QVJniMethod::InitIAP, {kQVJniHelperClass, "initIAP", "()V"}},
    {QVJniMethod::RequestLocalizedPrice, {kQVJniHelperClass, "requestLocalizedPrice", "([Ljava/lang/String;)V"}},
    {QVJniMethod::PurchaseProduct, {kQVJniHelperClass, "purchaseProduct", "(Ljava/lang/String;)V"}},
    {QVJniMethod::FinishPurchase, {kQVJniHelperClass, "finishPurchase", "(Ljava/lang/String;Ljava/lang/String;)V"}},
    {QVJniMethod::UmengReportEvent, {kQVJniHelperClass, "umengReportEvent", "(Ljava/lang/String;)V"}},
    {QVJniMethod::ShowAlert, {kQVJniHelperClass, "showAlert", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"}},
    {QVJniMethod::ShowRateAlert, {kQVJniHelperClass, "showAlertRate", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"}},
    {QVJniMethod::OpenRateUrl, {kQVJniHelperClass, "openRateUrl", "()V"}},
    {QVJniMethod::OpenSupportMail, {kQVJniHelperClass, "openSupportMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"}},
    {QVJniMethod::ShowMoreGamesPage, {kQVJniHelperClass, "showMoreGamesPage", "()V"}},
    {QVJniMethod::CheckUpdate, {kQVJniHelperClass, "checkUpdate", "()V"}},
    {QVJniMethod::GameExit, {kQVJniHelperClass, "gameExit", "()V"}},
    {QVJniMethod::GetAppName, {kQVJniHelperClass, "getAppName", "()Ljava/lang/String;"}},
    {QVJniMethod::GetAppVersion, {kQVJniHelperClass, "getAppVersion", "()Ljava/lang/String;"}},
    {QVJniMethod::GetAppPackageName, {kQVJniHelperClass, "getAppPackageName", "()Ljava/lang/String;"}},
    {QVJniMethod::IsInstalledApp, {kQVJniHelperClass, "isInstalledApp", "(Ljava/lang/String;)Z"}},
    {QVJniMethod::OpenUrl, {kQVJniHelperClass, "openUrl", "(Ljava/lang/String;)V"}},
    {QVJniMethod::OpenAppStore, {kQVJniHelperClass, "openAppStore", "(Ljava/lang/String;)V"}},
    {QVJniMethod::GetQVAdKitFolderPath, {kQVJniHelperClass, "getQVAdKitFolderPath", "()Ljava/lang/String;"}},
    {QVJniMethod::DeleteFile, {kQVJniHelperClass, "deleteFile", "(Ljava/lang/String;)V"}},
    {QVJniMethod::GetImageAlbumFolderPath, {kQVJniHelperClass, "getImageAlbumFolderPath", "()Ljava/lang/String;"}},
    {QVJniMethod::ShowWaitingScreen, {kQVJniHelperClass, "showWaitingScreen", "(Ljava/lang/String;)V"}},
    {QVJniMethod::DismissWaitingScreen, {kQVJniHelperClass, "dismissWaitingScreen", "()V"}},
    {QVJniMethod::DidSaveImageToAlbum, {kQVJniHelperClass, "didSaveImageToAlbum", "(Ljava/lang/String;)V"}},
    {QVJniMethod::CancelAllLocalNotifications, {kQVJniHelperClass, "cancelAllLocalNotifications", "()V"}},
    {QVJniMethod::ScheduleLocalNotification, {kQVJniHelperClass, "scheduleLocalNotification", "(DLjava/lang/String;)V"}},

    {QVJniMethod::UmengBeginLogPageView, {kQVJniUmengHelperClass, "beginLogPageView", "(Ljava/lang/String;)V"}},
    {QVJniMethod::UmengEndLogPageView, {kQVJniUmengHelperClass, "endLogPageView", "(Ljava/lang/String;)V"}},
    {QVJniMethod::UmengEvent, {kQVJniUmengHelperClass, "event", "(Ljava/lang/String;)V"}},
    {QVJniMethod::UmengEventLabel, {kQVJniUmengHelperClass, "event", "(Ljava/lang/String;Ljava/lang/String;)V"}},
    {QVJniMethod::UmengEventAcc, {kQVJniUmengHelperClass, "event", "(Ljava/lang/String;I)V"}},
    {QVJniMethod::UmengEventLabelAcc, {kQVJniUmengHelperClass, "event", "(Ljava/lang/String;Ljava/lang/String;I)V"}},
    {QVJniMethod::UmengEventAttributes, {kQVJniUmengHelperClass, "event", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V"}},
    {QVJniMethod::UmengBeginEvent, {kQVJniUmengHelperClass, "beginEvent", "(Ljava/lang/String;)V"}},
    {QVJniMethod::UmengEndEvent, {kQVJniUmengHelperClass, "endEvent", "(Ljava/lang/String;)V"}},
    {QVJniMethod::UmengBeginEventLabel, {kQVJniUmengHelperClass, "beginEvent", "(Ljava/lang/String;Ljava/lang/String;)V"}},
    {QVJniMethod::UmengEndEventLabel, {kQVJniUmengHelperClass, "endEvent", "(Ljava/lang/String;Ljava/lang/String;)V"}},
    {QVJniMethod::UmengEventDuration, {kQVJniUmengHelperClass, "eventDuration", "(Ljava/lang/String;I)V"}},
    {QVJniMethod::UmengEventDurationLabel, {kQVJniUmengHelperClass, "eventDuration", "(Ljava/lang/String;Ljava/lang/String;I)V"}},
    {QVJniMethod::UmengUpdateOnlineConfig, {kQVJniUmengHelperClass, "updateOnlineConfig", "()V"}},
    {QVJniMethod::UmengGetConfigParams, {kQVJniUmengHelperClass, "getConfigParams", "(Ljava/lang/String;)Ljava/lang/String;"}},

    {QVJniMethod::ShareKitInit, {kQVJniShareKitHelperClass, "initShareKit", "()V"}},
    {QVJniMethod::ShareKitGetShareImageFilePath, {kQVJniShareKitHelperClass, "getShareImageFilePath", "()Ljava/lang/String;"}},
    {QVJniMethod::ShareKitSharePlatform, {kQVJniShareKitHelperClass, "shareContent", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"}},
};
// clang-format on

constexpr bool rowsFollowTheEnumeration()
{
    // The bound comes from the table and not from Count, so a table that is too short is not read
    // past its end and reaches the length check below.
    for (size_t i = 0; i < sizeof(kQVJniMethods) / sizeof(kQVJniMethods[0]); ++i) {
        // If the rows for ids 5 and 6 were swapped, the row at index 5 would hold id 6 and the
        // check would fail there. A duplicated row fails in the same way.
        if (static_cast<size_t>(kQVJniMethods[i].id) != i)
            return false;
    }
    // Catches what the loop cannot: with the last row missing, every remaining row still sits at
    // its own index, but the table is one shorter than Count.
    return sizeof(kQVJniMethods) / sizeof(kQVJniMethods[0]) == static_cast<size_t>(QVJniMethod::Count);
}
// Turns a misplaced or forgotten row into a build error. Without it the lookup would quietly
// return a neighbouring method, possibly with a signature that does not fit the arguments.
static_assert(rowsFollowTheEnumeration(), "kQVJniMethods must hold one row per QVJniMethod, in order");

// Finds a method in constant time by using the id as an index. The reference points into the
// constant table, which exists for the whole run, so callers may keep it.
constexpr const engine::JavaMethod& qvJniMethod(QVJniMethod id)
{
    // Valid for real ids only; Count would index one past the last row.
    return kQVJniMethods[static_cast<size_t>(id)].method;
}

} // namespace quenvale
