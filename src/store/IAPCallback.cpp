/*
 * Turns each answer about prices, purchases and restores into state changes and a notification.
 * Failures carry a dictionary with whatever is known about them. A completed purchase is announced
 * only from the completion of its credit, so listeners never hear of coins that are not yet
 * stored.
 */
#include "store/IAPCallback.h"

#include "config/IAPProductCfg.h"
#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/IAPProduct.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "formats/QVNumber.h"
#include "platform/QVGameCenter.h"
#include "store/IAPHelper.h"

namespace {

// A null product or message leaves its key out, so listeners must expect either to be missing; the
// code is present in every case.
engine::Dictionary* errorUserInfo(IAPProduct* product, const char* message, int code)
{
    engine::Dictionary* userInfo = engine::Dictionary::create();
    if (product)
        userInfo->setObject(product, kIAPUserInfoKeyProduct);
    if (message)
        userInfo->setObject(engine::String::create(message), kIAPUserInfoKeyErrorMsg);
    userInfo->setObject(quenvale::QVNumber::create(static_cast<int32_t>(code)), kIAPUserInfoKeyErrorCode);
    return userInfo;
}

void post(const char* name, engine::Ref* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}
} // namespace

void IAPCallback::didUpdateAllLocalizedPrice()
{
    engine::log("didUpdateAllLocalizedPrice");
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    // Both flags are set before the post, so a listener already sees the prices as updated and may
    // start a new request.
    helper->setDidUpdateLocalizedPrice(true);
    helper->setIsRequestingLocalizedPrice(false);
    post(kNotificationDidUpdateAllLocalizedPrice);
}

void IAPCallback::updateAllLocalizedPriceFailed(const char* message)
{
    engine::log("updateAllLocalizedPriceFailed:%s", message ? message : "");
    // Ends the request but leaves the "did update" flag as it was, so prices fetched earlier still
    // count and the request can be repeated.
    IAPHelper::sharedIAPHelper()->setIsRequestingLocalizedPrice(false);
    post(kNotificationUpdateAllLocalizedPriceFailed, message ? engine::String::create(message) : nullptr);
}

void IAPCallback::didPurchaseProduct(IAPProduct* product, std::function<void()> onDisk)
{
    if (!product)
        return;
    DataSource* data = DataSource::sharedDataSource();
    AppInfo* appInfo = data->getAppInfo();
    GameUser* user = data->getGameUser();
    IAPProductCfg* cfg = product->getProductCfg();
    // Adverts are switched off before the credit starts, and an already set flag is not written
    // again.
    if (cfg && cfg->getIsRemoveAds() && !appInfo->getDidRemoveAd())
        appInfo->setDidRemoveAd(true);
    // The credit completes later, so the callback holds its own reference; without it the
    // autoreleased product could be gone by the time it is announced.
    engine::RefPtr<IAPProduct> purchased(product);
    user->creditPurchase(product->getRewardNumber(), [purchased, onDisk = std::move(onDisk)] {
        post(kNotificationDidPurchaseProduct, purchased.get());
        if (onDisk)
            onDisk();
    });
}

void IAPCallback::purchaseProductFailed(IAPProduct* product, const char* message, int code)
{
    post(kNotificationPurchaseProductFailed, errorUserInfo(product, message, code));
}

void IAPCallback::restorePurchasedFailed(const char* message, int code)
{
    // A failed restore concerns no single product, so its dictionary has no product entry.
    post(kNotificationRestorePurchasedFailed, errorUserInfo(nullptr, message, code));
}

void IAPCallback::didRestorePurchased(engine::Array* products)
{
    post(kNotificationDidRestorePurchased, products);
}
