/*
 * Turns the Android product table of GameConfig into IAPProductCfg objects and keeps them for
 * lookup by list or by product id. The first access to the catalogue runs buildCatalogue, which
 * fills a flat array and a nested dictionary holding the same objects; later accesses reuse both.
 * Values pass through the small readers, so a table may hold text, engine numbers or QVNumber. The
 * catalogue stays as built until purgeSharedIAPConfig drops the singleton.
 */
#include "config/IAPConfig.h"

#include "config/GameConfig.h"
#include "config/IAPProductCfg.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "formats/QVNumber.h"

namespace {

IAPConfig* instance = nullptr;

// The order here is the order of the flat array, so an id present in both lists resolves to its
// "Discount_0" entry.
constexpr const char* kListNames[] = {"Discount_0", "Discount_1"};

// Catalogue values are read as text, so a missing entry reads as "" (0, 0.0, false);
// typed values read the same as their text would: property lists give engine numbers,
// the configuration archive gives QVNumber.
std::string readText(const engine::Dictionary* product, const char* key)
{
    return product->valueForKey(key)->getString();
}

double readNumber(const engine::Dictionary* product, const char* key)
{
    engine::Ref* value = product->objectForKey(key);
    if (auto* text = engine::refCast<engine::String>(value))
        return text->doubleValue();
    if (auto* number = engine::refCast<quenvale::QVNumber>(value))
        return number->doubleValue();
    if (auto* integer = engine::refCast<engine::Integer>(value))
        return integer->getValue();
    if (auto* real = engine::refCast<engine::Float>(value))
        return real->getValue();
    if (auto* real = engine::refCast<engine::Double>(value))
        return real->getValue();
    if (auto* flag = engine::refCast<engine::Bool>(value))
        return flag->getValue() ? 1 : 0;
    return 0;
}

bool readFlag(const engine::Dictionary* product, const char* key)
{
    // Text is tested before readNumber, which would parse a word as a number instead of as a flag.
    if (auto* text = engine::refCast<engine::String>(product->objectForKey(key)))
        return text->boolValue();
    return readNumber(product, key) != 0;
}

} // namespace

IAPConfig* IAPConfig::sharedIAPConfig()
{
    if (!instance)
        instance = new IAPConfig();
    return instance;
}

void IAPConfig::purgeSharedIAPConfig()
{
    if (instance)
        instance->release();
    instance = nullptr;
}

engine::Array* IAPConfig::getAllProductCfgs()
{
    if (!allProductCfgs)
        buildCatalogue();
    return allProductCfgs.get();
}

engine::Dictionary* IAPConfig::getproductCfgDic()
{
    if (!productCfgDic)
        buildCatalogue();
    return productCfgDic.get();
}

IAPProductCfg* IAPConfig::getProductCfg(const std::string& productId)
{
    // An entry without "ProductID" is stored with an empty id, so an empty query could otherwise
    // match it.
    if (productId.empty())
        return nullptr;
    for (const auto& object : *getAllProductCfgs()) {
        // The cast needs no check because addList is the one place that fills this array, and it
        // adds IAPProductCfg objects.
        auto* cfg = static_cast<IAPProductCfg*>(object.get());
        if (cfg->getProductId() == productId)
            return cfg;
    }
    return nullptr;
}

IAPProductCfg* IAPConfig::createProductCfg(const std::string& productId,
    const std::string& eventId, int rewardNumber, float usdPrice, int originRewardNumber,
    bool removeAds)
{
    IAPProductCfg* cfg = IAPProductCfg::create();
    cfg->setProductId(productId);
    cfg->setRewardNumber(rewardNumber);
    cfg->setPrice(usdPrice, IAPPriceLocaleUSD);
    cfg->setUmengEventId(eventId);
    cfg->setIsConsumeable(true);
    cfg->setOriginRewardNumber(originRewardNumber);
    cfg->setIsRemoveAds(removeAds);
    return cfg;
}

void IAPConfig::buildCatalogue()
{
    // Both containers exist before any early return, so the getters give empty ones when the table
    // is absent, and their null tests do not start another build.
    productCfgDic.reset(engine::Dictionary::create());
    allProductCfgs.reset(engine::Array::create());
    engine::Dictionary* table = GameConfig::sharedGameConfig()->getIAPProductCfg_android();
    if (!table)
        return;
    // Stored before the lists are read, because addList fetches this dictionary back with an
    // unchecked cast.
    productCfgDic->setObject(engine::Dictionary::create(), "Coins");
    auto* coins = engine::refCast<engine::Dictionary>(table->objectForKey("Coins"));
    if (!coins)
        return;
    for (const char* listName : kListNames)
        addList(coins, listName);
}

void IAPConfig::addList(engine::Dictionary* coins, const char* listName)
{
    auto* products = engine::refCast<engine::Array>(coins->objectForKey(listName));
    if (!products)
        return;
    engine::Array* list = engine::Array::create();
    static_cast<engine::Dictionary*>(productCfgDic->objectForKey("Coins"))->setObject(list, listName);
    for (const auto& element : *products) {
        auto* product = engine::refCast<engine::Dictionary>(element.get());
        if (!product)
            continue;
        // The casts to int drop any fraction: a "RewardNumber" of text "1200" reads as 1200.0 and
        // is stored as 1200, while 1200.9 would also give 1200.
        IAPProductCfg* cfg = createProductCfg(readText(product, "ProductID"),
            readText(product, "UmengEventID"), static_cast<int>(readNumber(product, "RewardNumber")),
            static_cast<float>(readNumber(product, "USDPrice")),
            static_cast<int>(readNumber(product, "OriginRewardNumber")), readFlag(product, "RemoveAds"));
        list->addObject(cfg);
        allProductCfgs->addObject(cfg);
    }
}
