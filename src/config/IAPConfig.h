// IAPConfig: the store catalogue built from the Android product table of the game
// configuration: every coin pack, and the normal ("Discount_0") and discounted
// ("Discount_1") lists under "Coins".
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Array;
class Dictionary;
}
class IAPProductCfg;

class IAPConfig : public engine::Ref {
public:
    static IAPConfig* sharedIAPConfig();
    /// Drops the singleton so that the next use rebuilds the catalogue (tests, reloads).
    static void purgeSharedIAPConfig();

    /// Every configuration in catalogue order (normal list, then discounted); built once.
    engine::Array* getAllProductCfgs();
    /// "Coins" -> { "Discount_0": [cfg...], "Discount_1": [cfg...] }, each list present
    /// only when the table had it.
    engine::Dictionary* getproductCfgDic();
    /// The first configuration with that id; null for an empty or unknown id.
    IAPProductCfg* getProductCfg(const std::string& productId);

    /// Autoreleased; consumable, priced in US dollars.
    IAPProductCfg* createProductCfg(const std::string& productId, const std::string& eventId,
        int rewardNumber, float usdPrice, int originRewardNumber, bool removeAds);

private:
    IAPConfig() = default;

    void buildCatalogue();
    void addList(engine::Dictionary* coins, const char* listName);

    engine::RefPtr<engine::Array> allProductCfgs;
    engine::RefPtr<engine::Dictionary> productCfgDic;
};
