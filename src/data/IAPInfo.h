// IAPInfo: purchase bookkeeping kept in the save file: every credited purchase under its
// transaction id, so that a purchase the store reports twice is paid once.
#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "formats/QVCoding.h"

namespace engine {
class Dictionary;
}
class IAPProduct;

class IAPInfo : public quenvale::QVCoding {
public:
    /// Autoreleased, with no purchases.
    static IAPInfo* create();

    /// "purchasedProducts": transaction id -> product; nothing before the first purchase.
    void encodeWithCoder(quenvale::QVCoder* coder) override;
    void initWithCoder(quenvale::QVCoder* coder) override;

    /// The three below need the product, its purchased info and a transaction id;
    /// without them they do nothing (and answer false).
    void addPurchasedProduct(IAPProduct* product);
    void removePurchasedProduct(IAPProduct* product);
    bool isAlreadyGivenReward(IAPProduct* product) const;

    /// Null before the first purchase. Read only: a product is not changed once stored.
    const engine::Dictionary* getPurchasedProducts() const { return purchasedProducts.get(); }
    /// Changes with every change of the purchases, so that their encoding can be kept
    /// while it stays the same.
    uint64_t getRevision() const { return revision; }
    /// Changes with every change other than a new purchase added after the others (a
    /// removal, a replacement, a reload): while it stays the same, the encoding of the
    /// purchases already encoded holds, and only the new ones need encoding.
    uint64_t getLayoutRevision() const { return layoutRevision; }

private:
    IAPInfo() = default;

    engine::RefPtr<engine::Dictionary> purchasedProducts;
    uint64_t revision = 0;
    uint64_t layoutRevision = 0;
};
