// IAPProductCfg: one coin pack of the store catalogue: its product id, the coins it
// credits, its analytics event and its prices.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class String;
}

enum IAPPriceLocale : int32_t {
    IAPPriceLocaleCNY = 0, // yuan
    IAPPriceLocaleUSD = 1, // the only locale the catalogue stores
};

class IAPProductCfg : public engine::Ref {
public:
    /// Autoreleased; consumable, no coins, no prices.
    static IAPProductCfg* create();

    virtual const std::string& getProductId() const { return productId; }
    virtual void setProductId(const std::string& value) { productId = value; }
    virtual int32_t getRewardNumber() const { return rewardNumber; }
    virtual void setRewardNumber(int32_t value) { rewardNumber = value; }
    /// Coins of the pack before the discount, shown for comparison.
    virtual int32_t getOriginRewardNumber() const { return originRewardNumber; }
    virtual void setOriginRewardNumber(int32_t value) { originRewardNumber = value; }
    virtual const std::string& getUmengEventId() const { return umengEventId; }
    virtual void setUmengEventId(const std::string& value) { umengEventId = value; }
    virtual bool getIsConsumeable() const { return isConsumeable; }
    virtual void setIsConsumeable(bool value) { isConsumeable = value; }
    virtual bool getIsRemoveAds() const { return isRemoveAds; }
    virtual void setIsRemoveAds(bool value) { isRemoveAds = value; }

    void setPrice(float price, IAPPriceLocale locale);
    /// 0.0 when no price is stored for locale.
    float getPrice(IAPPriceLocale locale) const;
    /// Autoreleased: "¥%.2f" for yuan, "$%.2f" for any other locale.
    engine::String* getPriceString(IAPPriceLocale locale) const;

private:
    IAPProductCfg() = default;

    std::string productId;
    int32_t rewardNumber = 0;
    int32_t originRewardNumber = 0;
    std::string umengEventId;
    bool isConsumeable = true;
    bool isRemoveAds = false;
    std::map<int32_t, float> prices;
};
