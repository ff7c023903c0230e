/*
 * Ties a store product to its catalogue entry through the id. Only the id and the purchase record
 * are saved, so after a load the configuration comes from a catalogue lookup on first use, and the
 * store's price text is missing until it is set again. The getters that need the configuration go
 * through getProductCfg and fall back to null, zero, false or an empty string when it finds none.
 */
#include "data/IAPProduct.h"

#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "data/IAPPurchasedInfo.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"

IAPProduct* IAPProduct::create()
{
    return engine::autoreleased(new IAPProduct());
}

IAPProduct* IAPProduct::create(IAPProductCfg* cfg)
{
    IAPProduct* product = create();
    product->setProductCfg(cfg);
    return product;
}

IAPProduct::IAPProduct() : purchasedInfo(IAPPurchasedInfo::create()) {}

void IAPProduct::encodeWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    if (!productId.empty())
        coder->encodeStringForKey(productId, "productId");
    coder->encodeObjectForKey(purchasedInfo.get(), "purchasedInfo");
}

void IAPProduct::initWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    if (engine::String* id = coder->decodeStringForKey("productId"))
        productId = id->getString();
    if (quenvale::QVCoder* info = coder->decodeObjectForKey("purchasedInfo")) {
        // Read into a new record, so one handed out earlier by getPurchasedInfo keeps its values;
        // without the key the present record stays.
        IAPPurchasedInfo* read = IAPPurchasedInfo::create();
        read->initWithCoder(info);
        purchasedInfo.reset(read);
    }
}

void IAPProduct::setProductCfg(IAPProductCfg* cfg)
{
    productCfg.reset(cfg);
    productId = cfg ? cfg->getProductId() : std::string();
}

IAPProductCfg* IAPProduct::getProductCfg()
{
    // A failed lookup is not remembered: while the id has no entry, each call asks the catalogue
    // again.
    if (!productCfg)
        productCfg.reset(IAPConfig::sharedIAPConfig()->getProductCfg(productId));
    return productCfg.get();
}

engine::String* IAPProduct::getPrice()
{
    if (localizedPrice)
        return localizedPrice.get();
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getPriceString(IAPPriceLocaleUSD) : nullptr;
}

std::string IAPProduct::getUmengEventId()
{
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getUmengEventId() : std::string();
}

int IAPProduct::getRewardNumber()
{
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getRewardNumber() : 0;
}

bool IAPProduct::getIsConsumable()
{
    IAPProductCfg* cfg = getProductCfg();
    return cfg && cfg->getIsConsumeable();
}

void IAPProduct::setPurchasedInfo(IAPPurchasedInfo* info)
{
    purchasedInfo.reset(info);
}

IAPProduct* IAPProduct::copyProduct()
{
    // Looking the configuration up first lets a product just loaded from a save pass it on to the
    // copy.
    IAPProduct* copy = create(getProductCfg());
    copy->setLocalizedPrice(localizedPrice.get());
    return copy;
}
