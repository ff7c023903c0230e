// IAPHelper: the products of the store catalogue and the conversation with the
// platform's purchase service: localized prices, purchases and their outcomes.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
class Array;
class Dictionary;
}
class IAPProduct;

extern const char* const kNotificationDidUpdateAllLocalizedPrice;
extern const char* const kNotificationUpdateAllLocalizedPriceFailed;
extern const char* const kNotificationDidPurchaseProduct;
extern const char* const kNotificationPurchaseProductFailed;
extern const char* const kNotificationDidRestorePurchased;
extern const char* const kNotificationRestorePurchasedFailed;
extern const char* const kIAPUserInfoKeyProduct;
extern const char* const kIAPUserInfoKeyErrorMsg;
extern const char* const kIAPUserInfoKeyErrorCode;

/// Codes come from the platform; the game itself only uses IAPErrorCodeInvalidProduct.
enum IAPErrorCode : int32_t {
    IAPErrorCodeInvalidProduct = 2,
};

class IAPHelper {
public:
    static IAPHelper* sharedIAPHelper();
    /// Drops the singleton so that the next use rebuilds the products (tests, reloads).
    static void purgeSharedIAPHelper();
    virtual ~IAPHelper();

    /// One product per catalogue configuration, in catalogue order; built once.
    engine::Array* getAllProducts();
    /// Null for an id that is not in the catalogue.
    IAPProduct* getProduct(const std::string& productId);
    /// The index-th (from 1) pack of the list the player's discount state selects.
    IAPProduct* getCoinProduct(int index);

    /// Asks the platform for the price texts of every product, unless already asking.
    void requestAllLocalizedPrice();
    /// Starts buying product; a product without a configured id fails at once.
    void purchaseProduct(IAPProduct* product);
    /// Nothing on this platform.
    void restorePurchased() {}

    /// The platform's answers (from the bridge, on the main thread).
    /// Pairs each id with its price, up to the shorter list, then reports success.
    void didUpdateLocalizedPrices(const std::vector<std::string>& productIds,
        const std::vector<std::string>& prices);
    /// Pays a completed purchase once per transaction id (an id outside the catalogue pays
    /// nothing). The coins show at once; the purchase is finished with the store, and the
    /// player told, once they are on the disk.
    void didPurchaseProduct(const std::string& productId, const std::string& transactionId);
    void purchaseProductFailed(const std::string& productId, const char* message, int code);
    /// False for an id that is not in the catalogue.
    bool isConsumableProduct(const std::string& productId);

    bool getIsUseSystemPurchaseUI() const { return useSystemPurchaseUI; }
    void setUseSystemPurchaseUI(bool value) { useSystemPurchaseUI = value; }
    bool getIsRequestingLocalizedPrice() const { return requestingLocalizedPrice; }
    void setIsRequestingLocalizedPrice(bool value) { requestingLocalizedPrice = value; }
    bool getDidUpdateLocalizedPrice() const { return didUpdateLocalizedPrice; }
    void setDidUpdateLocalizedPrice(bool value) { didUpdateLocalizedPrice = value; }

private:
    IAPHelper() = default;

    void buildProducts();
    static void showPurchasedAlert();

    bool useSystemPurchaseUI = true;
    bool didUpdateLocalizedPrice = false;
    bool requestingLocalizedPrice = false;
    engine::RefPtr<engine::Array> products;
    engine::RefPtr<engine::Dictionary> productsById;
};
