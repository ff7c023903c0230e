// IAPProduct: a coin pack as the store sells it: its catalogue configuration, the price
// text the store reported, and what the store said about its purchase.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "formats/QVCoding.h"

namespace engine {
class String;
}
class IAPProductCfg;
class IAPPurchasedInfo;

class IAPProduct : public quenvale::QVCoding {
public:
    /// Autoreleased, without configuration.
    static IAPProduct* create();
    /// Autoreleased, for cfg (which may be null).
    static IAPProduct* create(IAPProductCfg* cfg);

    /// "productId" (when present) and "purchasedInfo".
    void encodeWithCoder(quenvale::QVCoder* coder) override;
    void initWithCoder(quenvale::QVCoder* coder) override;

    /// Also takes the configuration's id (a null configuration clears it).
    void setProductCfg(IAPProductCfg* cfg);
    /// Looked up in the catalogue by id the first time it is asked for.
    IAPProductCfg* getProductCfg();
    /// Empty when the product has none.
    const std::string& getProductId() const { return productId; }

    void setLocalizedPrice(engine::String* price) { localizedPrice.reset(price); }
    /// Null until the store has reported it.
    engine::String* getLocalizedPrice() const { return localizedPrice.get(); }
    /// The store's price text, else the configured dollar price ("$0.99"), else null.
    engine::String* getPrice();
    std::string getUmengEventId();
    int getRewardNumber();
    bool getIsConsumable();

    IAPPurchasedInfo* getPurchasedInfo() const { return purchasedInfo.get(); }
    void setPurchasedInfo(IAPPurchasedInfo* info);

    /// Autoreleased: the same configuration and price, a fresh purchase record.
    IAPProduct* copyProduct();

private:
    IAPProduct();

    std::string productId;
    engine::RefPtr<engine::String> localizedPrice;
    engine::RefPtr<IAPProductCfg> productCfg;
    engine::RefPtr<IAPPurchasedInfo> purchasedInfo;
};
