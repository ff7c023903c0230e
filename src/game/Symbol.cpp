/*
 * Gives a ring square its kind and turns that kind into a text key, a display name and a payout
 * multiple by table lookup. Both tables are indexed by kind minus 1, so their order has to follow
 * the enum's. createWithType and initWithType reject a kind outside 1 to 18, but setSymbolType
 * stores whatever it is given, so the lookups check the range again.
 */
#include "game/Symbol.h"

#include <cstdint>

#include "ZEVav/QVLocalizedString.h"
#include "engine/base/String.h"

namespace {

constexpr const char* kSymbolNameKeys[kSymbolTypeCount] = {
    "Apple5", "Apple3",  "Orange10", "Orange3", "Ring20", "Ring3",
    "Pear15", "Pear3",   "Melon20",  "Melon3",  "Star30", "Star3",
    "Seven40", "Seven3", "Bar120",   "Bar50",   "LuckyAnother2", "LuckyTrain",
};

// Indexed by kind minus 1; the lucky kinds 17 and 18 are not in it and pay nothing.
constexpr int8_t kSymbolRewards[16] = {5, 3, 10, 3, 20, 3, 15, 3, 20, 3, 30, 3, 40, 3, 120, 50};

constexpr const char* kSymbolNameTable = "Text/UIText.plist";

} // namespace

Symbol* Symbol::createWithType(SymbolType type)
{
    auto* symbol = new Symbol();
    return engine::autoreleasedIfInitialized(symbol, symbol->initWithType(type));
}

bool Symbol::initWithType(SymbolType type)
{
    if (!isValidSymbolType(type))
        return false;
    symbolType = type;
    return true;
}

const char* Symbol::getSymbolNameKey(SymbolType type)
{
    return isValidSymbolType(type) ? kSymbolNameKeys[type - 1] : nullptr;
}

engine::String* Symbol::getSymbolName() const
{
    const char* key = getSymbolNameKey(getSymbolType());
    if (key == nullptr)
        return nullptr;
    engine::String* name =
        quenvale::QVLocalizedString::sharedInstance()->getLocalizedString(key, kSymbolNameTable);
    return engine::String::create(name->getString());
}

int Symbol::getSymbolReward() const
{
    SymbolType type = getSymbolType();
    // Kind 15 reads entry 14 and pays 120, kind 16 pays 50, and kind 17 stops here and pays 0.
    if (type < SymbolTypeApple5 || type > SymbolTypeBar50)
        return 0;
    return kSymbolRewards[type - 1];
}
