/*
 * Stores prices per locale in a map and formats them as text for display.
 */
#include "config/IAPProductCfg.h"

#include "engine/base/String.h"

IAPProductCfg* IAPProductCfg::create()
{
    return engine::autoreleased(new IAPProductCfg());
}

void IAPProductCfg::setPrice(float price, IAPPriceLocale locale)
{
    prices[locale] = price;
}

float IAPProductCfg::getPrice(IAPPriceLocale locale) const
{
    auto found = prices.find(locale);
    return found == prices.end() ? 0.0f : found->second;
}

engine::String* IAPProductCfg::getPriceString(IAPPriceLocale locale) const
{
    const char* format = locale == IAPPriceLocaleCNY ? "\xC2\xA5%.2f" : "$%.2f";
    // A stored 4.99 for US dollars gives "$4.99"; a locale without a price is still formatted, as
    // "$0.00" or its yuan equivalent.
    return engine::String::createWithFormat(format, static_cast<double>(getPrice(locale)));
}
