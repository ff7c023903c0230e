/*
 * Receives the platform bridge's calls and passes them on to shared helpers, keeping no state of
 * its own. Purchases and prices go to the store, points and featured games to the promotion kit,
 * and rating, score and ad removal to the saved profile behind DataSource.
 */
#include "app/GameAppCallbacks.h"

#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "promo/QVAdKitHelper.h"
#include "promo/QVPointWallHandler.h"
#include "store/IAPCallback.h"
#include "store/IAPHelper.h"

void GameAppCallbacks::install()
{
    // Built on the first call and kept until the process ends, so the pointer given to the bridge
    // stays valid, and a repeated call passes the same address.
    static GameAppCallbacks callbacks;
    quenvale::QVAppCallbacks::install(&callbacks);
}

void GameAppCallbacks::didReceiveWallPoints(int points, quenvale::QVAdPlatform platform)
{
    quenvale::QVPointWallHandler::didRecievePoints(points, platform);
}

void GameAppCallbacks::didPressRate()
{
    DataSource::sharedDataSource()->getAppInfo()->markRated();
}

void GameAppCallbacks::didPressRateLater()
{
    AppInfo* appInfo = DataSource::sharedDataSource()->getAppInfo();
    // If the prompt was due after 10 plays, 15 is asked for now. Zeroing the play count below
    // makes those 15 start from this moment.
    appInfo->setShowRatePlayTimes(appInfo->getShowRatePlayTimes() + 5);
    appInfo->setPlayGameTimes(0);
}

bool GameAppCallbacks::isStoreUsingSystemUI()
{
    return IAPHelper::sharedIAPHelper()->getIsUseSystemPurchaseUI();
}

bool GameAppCallbacks::isConsumableProduct(const std::string& productId)
{
    return IAPHelper::sharedIAPHelper()->isConsumableProduct(productId);
}

void GameAppCallbacks::didUpdatePrices(const std::vector<std::string>& productIds, const std::vector<std::string>& prices)
{
    IAPHelper::sharedIAPHelper()->didUpdateLocalizedPrices(productIds, prices);
}

void GameAppCallbacks::updatePricesFailed(const std::string& message)
{
    // The pointer is good only while message lives, so text needed after the call has to be
    // copied.
    IAPCallback::updateAllLocalizedPriceFailed(message.c_str());
}

void GameAppCallbacks::didPurchaseProduct(const std::string& productId, const std::string& transactionId)
{
    IAPHelper::sharedIAPHelper()->didPurchaseProduct(productId, transactionId);
}

void GameAppCallbacks::purchaseFailed(const std::string& productId, const std::string& message, int code)
{
    IAPHelper::sharedIAPHelper()->purchaseProductFailed(productId, message.c_str(), code);
}

void GameAppCallbacks::didReportScore(int score)
{
    DataSource* dataSource = DataSource::sharedDataSource();
    // Set before save(), so that the new score is part of what is written.
    dataSource->getGameUser()->setRankRecordCoinsCount(score);
    dataSource->save();
}

bool GameAppCallbacks::adsRemoved()
{
    AppInfo* appInfo = DataSource::sharedDataSource()->getAppInfo();
    // Without an AppInfo the answer is false: ads count as not removed.
    return appInfo && appInfo->getDidRemoveAd();
}

void GameAppCallbacks::prepareFeaturedGames()
{
    quenvale::QVAdKitHelper::sharedAdKitHelper()->prepareFeatureGames();
    // The same check runs on each return to the foreground, so it has to bear being repeated.
    quenvale::QVAdKitHelper::checkReward();
}
