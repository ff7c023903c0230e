/*
 * Stands between the game and the platform's purchase service. Requests go out through the Jni
 * calls, and the answers come back into the did... and ...Failed methods, which look up the
 * product and hand the outcome to IAPCallback. The product list is built on first use and shared,
 * so localized prices stored in it are seen by everyone who looks a product up. A purchase is
 * recorded, credited, and only then reported as finished, in that order.
 */
#include "store/IAPHelper.h"

#include <algorithm>

#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "platform/QVGameCommon.h"
#include "platform/QVJniHelper.h"
#include "platform/QVUmengHelper.h"
#include "store/IAPCallback.h"
#include "data/IAPProduct.h"
#include "data/IAPPurchasedInfo.h"
#include "ZEVav/QVLocalizedString.h"

// Each text equals the name of its constant. Posters and observers are matched by this text, so
// the values must stay distinct.
const char* const kNotificationDidUpdateAllLocalizedPrice = "kNotificationDidUpdateAllLocalizedPrice";
const char* const kNotificationUpdateAllLocalizedPriceFailed = "kNotificationUpdateAllLocalizedPriceFailed";
const char* const kNotificationDidPurchaseProduct = "kNotificationDidPurchaseProduct";
const char* const kNotificationPurchaseProductFailed = "kNotificationPurchaseProductFailed";
const char* const kNotificationDidRestorePurchased = "kNotificationDidRestorePurchased";
const char* const kNotificationRestorePurchasedFailed = "kNotificationRestorePurchasedFailed";
const char* const kIAPUserInfoKeyProduct = "kIAPUserInfoKeyProduct";
const char* const kIAPUserInfoKeyErrorMsg = "kIAPUserInfoKeyErrorMsg";
const char* const kIAPUserInfoKeyErrorCode = "kIAPUserInfoKeyErrorCode";

namespace {
IAPHelper* instance = nullptr;

std::string localized(const char* key)
{
    return quenvale::QVLocalizedString::sharedInstance()->getLocalizedString(key)->getString();
}
} // namespace

IAPHelper* IAPHelper::sharedIAPHelper()
{
    if (!instance)
        instance = new IAPHelper();
    return instance;
}

// The next sharedIAPHelper() call makes a new helper, so pointers to the old one or to its
// products must not be kept across this.
void IAPHelper::purgeSharedIAPHelper()
{
    delete instance;
    instance = nullptr;
}

IAPHelper::~IAPHelper() = default;

// The helper owns the array; callers borrow it.
engine::Array* IAPHelper::getAllProducts()
{
    if (!products)
        buildProducts();
    return products.get();
}

void IAPHelper::buildProducts()
{
    products.reset(engine::Array::create());
    productsById.reset(engine::Dictionary::create());
    for (const auto& object : *IAPConfig::sharedIAPConfig()->getAllProductCfgs()) {
        IAPProduct* product = IAPProduct::create(static_cast<IAPProductCfg*>(object.get()));
        products->addObject(product);
        // A product without an id stays in the list but cannot be found by getProduct().
        if (!product->getProductId().empty())
            productsById->setObject(product, product->getProductId()); // a repeated id keeps the later
    }
}

IAPProduct* IAPHelper::getProduct(const std::string& productId)
{
    // Called for its side effect: it makes sure productsById exists before the lookup below.
    getAllProducts();
    if (productId.empty())
        return nullptr;
    return static_cast<IAPProduct*>(productsById->objectForKey(productId));
}

// The index counts from 1 within the list for the user's current discount. With discount type 2,
// index 3 reads "Discount_2" and takes the element at 2. The result can be null, which callers
// must handle.
IAPProduct* IAPHelper::getCoinProduct(int index)
{
    int discount = DataSource::sharedDataSource()->getGameUser()->getDiscountType();
    auto* coins = engine::refCast<engine::Dictionary>(
        IAPConfig::sharedIAPConfig()->getproductCfgDic()->objectForKey("Coins"));
    engine::String* listName = engine::String::createWithFormat("Discount_%d", discount);
    auto* list = coins ? engine::refCast<engine::Array>(coins->objectForKey(listName->getString())) : nullptr;
    // A damaged catalogue must not stop the game: the store shows no pack there instead.
    if (!list || index < 1 || static_cast<size_t>(index) > list->count()) {
        engine::log("IAPHelper::getCoinProduct no pack %d in %s (%zu packs)", index, listName->getCString(),
            list ? list->count() : static_cast<size_t>(0));
        return nullptr;
    }
    auto* cfg = static_cast<IAPProductCfg*>(list->objectAtIndex(static_cast<size_t>(index - 1)));
    // Goes back through the id to reach the shared product, which carries the localized price,
    // instead of making a new one from the configuration.
    return getProduct(cfg->getProductId());
}

void IAPHelper::requestAllLocalizedPrice()
{
    // Only one request runs at a time. IAPCallback clears the flag on success and on failure
    // alike; if neither answer came, further requests would be ignored.
    if (requestingLocalizedPrice)
        return;
    requestingLocalizedPrice = true;
    std::vector<std::string> ids;
    for (const auto& object : *getAllProducts())
        ids.push_back(static_cast<IAPProduct*>(object.get())->getProductId());
    quenvale::QVJniRequestLocalizedPrice(ids);
}

void IAPHelper::purchaseProduct(IAPProduct* product)
{
    if (!product)
        return;
    IAPProductCfg* cfg = product->getProductCfg();
    // A product that cannot be bought is reported as a failure at once, so whoever waits for an
    // outcome still gets one.
    if (!cfg || cfg->getProductId().empty()) {
        IAPCallback::purchaseProductFailed(product, localized("InvalidProduct").c_str(), IAPErrorCodeInvalidProduct);
        return;
    }
    // Only starts the purchase; nothing is credited until didPurchaseProduct() is called with the
    // result.
    quenvale::QVJniPurchaseProduct(cfg->getProductId());
}

void IAPHelper::didUpdateLocalizedPrices(const std::vector<std::string>& productIds,
    const std::vector<std::string>& prices)
{
    // The lists are matched by position, and a longer one is cut: three ids with two prices update
    // two products. Unknown ids are skipped.
    size_t pairs = std::min(productIds.size(), prices.size());
    for (size_t i = 0; i < pairs; ++i) {
        if (IAPProduct* product = getProduct(productIds[i]))
            product->setLocalizedPrice(engine::String::create(prices[i]));
    }
    IAPCallback::didUpdateAllLocalizedPrice();
}

void IAPHelper::didPurchaseProduct(const std::string& productId, const std::string& transactionId)
{
    IAPProductCfg* cfg = IAPConfig::sharedIAPConfig()->getProductCfg(productId);
    if (!cfg) {
        // Paying from a product the catalogue does not know would credit nothing sensible.
        engine::log("IAPHelper::didPurchaseProduct unknown product id \"%s\" (transaction \"%s\"), nothing credited",
            productId.c_str(), transactionId.c_str());
        return;
    }
    // A new product is made for each purchase, not taken from the shared list, so that this
    // transaction's information does not overwrite that of another purchase of the same pack.
    IAPProduct* product = IAPProduct::create(cfg);
    IAPPurchasedInfo* info = IAPPurchasedInfo::create();
    info->setTransactionId(engine::String::create(transactionId));
    product->setPurchasedInfo(info);
    if (transactionId.empty())
        engine::log("IAPHelper::didPurchaseProduct \"%s\" has no transaction id: paid, though a repeat cannot be told",
            productId.c_str());
    DataSource* data = DataSource::sharedDataSource();
    IAPInfo* purchases = data->getIAPInfo();
    // The store finishes a purchase only once its credit is on the disk; a purchase it
    // delivers again (a restart before that) is paid at most once and then finished.
    auto finish = [productId, transactionId] { quenvale::QVJniFinishPurchase(productId, transactionId); };
    // This check must come before addPurchasedProduct(), or the new purchase would find itself in
    // the records and never be paid.
    if (purchases->isAlreadyGivenReward(product)) {
        engine::log("IAPHelper::didPurchaseProduct transaction \"%s\" was already paid", transactionId.c_str());
        // Even without a new credit, the data is saved before finishing: the earlier credit may
        // still be waiting to reach the disk.
        data->saveDurably(finish);
        return;
    }
    // Recorded before the credit is started, so that a repeated delivery arriving in between is
    // recognised as paid.
    purchases->addPurchasedProduct(product);
    if (!product->getUmengEventId().empty())
        quenvale::QVUmengHelper::event(product->getUmengEventId().c_str());
    // Read now and captured by value, so the later callback neither depends on the helper still
    // existing nor sees a changed setting.
    const bool systemUI = useSystemPurchaseUI;
    // Runs once the credit is stored, after the purchase notification has been posted: first the
    // store is told, then the alert is shown.
    IAPCallback::didPurchaseProduct(product, [finish, systemUI] {
        finish();
        if (systemUI)
            showPurchasedAlert();
    });
}

void IAPHelper::showPurchasedAlert()
{
    quenvale::QVGameCommon::showAlert(localized("Congratulations").c_str(),
        localized("PurchasedSuccessfully").c_str(), localized("OK").c_str());
}

void IAPHelper::purchaseProductFailed(const std::string& productId, const char* message, int code)
{
    // An unknown or empty id gives a null product; the failure is still announced, without the
    // product entry.
    IAPCallback::purchaseProductFailed(getProduct(productId), message, code);
}

bool IAPHelper::isConsumableProduct(const std::string& productId)
{
    IAPProduct* product = getProduct(productId);
    // An unknown id counts as not consumable.
    return product && product->getIsConsumable();
}
