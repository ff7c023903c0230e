// IAPCallback: applies the purchase service's answers: credits the coins of a completed
// purchase, switches adverts off for packs that include it, and announces every outcome
// on the notification centre.
#pragma once

#include <functional>

namespace engine {
class Array;
}
class IAPProduct;

class IAPCallback {
public:
    static void didUpdateAllLocalizedPrice();
    /// message may be null.
    static void updateAllLocalizedPriceFailed(const char* message);
    /// Credits product durably (nothing for null); "kNotificationDidPurchaseProduct" and
    /// then onDisk follow once the credit is on the disk.
    static void didPurchaseProduct(IAPProduct* product, std::function<void()> onDisk = nullptr);
    /// product and message may be null.
    static void purchaseProductFailed(IAPProduct* product, const char* message, int code);
    static void restorePurchasedFailed(const char* message, int code);
    static void didRestorePurchased(engine::Array* products);

private:
    IAPCallback() = delete;
};
