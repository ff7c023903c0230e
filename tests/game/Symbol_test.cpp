/*
 * Checks the 18 kinds of symbol: which type numbers make a symbol, what each pays and from which
 * bet slot, and how its name is found. The name is looked up in a text table on disk for the
 * current language, so that test writes its own table and clears the text cache whenever the table
 * or the language changes.
 */
#include <gtest/gtest.h>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "ZEVav/StringTableFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "game/Symbol.h"

using quenvale::QVLanguageHelper;
using quenvale::QVLocalizedString;

// Creation gives null for numbers outside 1 to 18. The values tried are 0 and 19, just beyond
// either end, and -1.
TEST(Symbol, ExistsOnlyForTheEighteenKinds)
{
    EXPECT_EQ(Symbol::createWithType(SymbolTypeNone), nullptr);
    EXPECT_EQ(Symbol::createWithType(static_cast<SymbolType>(19)), nullptr);
    EXPECT_EQ(Symbol::createWithType(static_cast<SymbolType>(-1)), nullptr);
    for (int type = 1; type <= 18; ++type) {
        Symbol* symbol = Symbol::createWithType(static_cast<SymbolType>(type));
        ASSERT_NE(symbol, nullptr) << type;
        EXPECT_EQ(symbol->getSymbolType(), type);
    }
    Symbol fresh;
    EXPECT_EQ(fresh.getSymbolType(), SymbolTypeNone);
    // A symbol made directly starts without a kind, and initWithType reports a bad one by
    // returning false, the same case in which createWithType gives null.
    EXPECT_FALSE(fresh.initWithType(static_cast<SymbolType>(19)));
    engine::AutoreleasePool::getInstance()->drain();
}

TEST(Symbol, PaysItsMultipleFromItsBetSlot)
{
    const struct {
        SymbolType type;
        int reward;
        BetSlot slot;
    } kinds[] = {
        {SymbolTypeApple5, 5, BetSlotApple},     {SymbolTypeApple3, 3, BetSlotApple},
        {SymbolTypeOrange10, 10, BetSlotOrange}, {SymbolTypeOrange3, 3, BetSlotOrange},
        {SymbolTypeRing20, 20, BetSlotRing},     {SymbolTypeRing3, 3, BetSlotRing},
        {SymbolTypePear15, 15, BetSlotPear},     {SymbolTypePear3, 3, BetSlotPear},
        {SymbolTypeMelon20, 20, BetSlotMelon},   {SymbolTypeMelon3, 3, BetSlotMelon},
        {SymbolTypeStar30, 30, BetSlotStar},     {SymbolTypeStar3, 3, BetSlotStar},
        {SymbolTypeSeven40, 40, BetSlotSeven},   {SymbolTypeSeven3, 3, BetSlotSeven},
        {SymbolTypeBar120, 120, BetSlotBar},     {SymbolTypeBar50, 50, BetSlotBar},
        {SymbolTypeLuckyAnother2, 0, BetSlotNone}, {SymbolTypeLuckyTrain, 0, BetSlotNone},
    };
    for (const auto& kind : kinds) {
        Symbol symbol;
        symbol.setSymbolType(kind.type);
        EXPECT_EQ(symbol.getSymbolReward(), kind.reward) << kind.type;
        EXPECT_EQ(betSlotOfSymbolType(kind.type), kind.slot) << kind.type;
    }
    Symbol none;
    EXPECT_EQ(none.getSymbolReward(), 0);
    // The slot lookup takes a plain number and must answer for values that are no kind, here the
    // two just outside the range.
    EXPECT_EQ(betSlotOfSymbolType(0), BetSlotNone);
    EXPECT_EQ(betSlotOfSymbolType(19), BetSlotNone);
}

TEST(Symbol, NameComesFromTheScreenTextsInTheCurrentLanguage)
{
    StringTableFolder folder;
    folder.writeTable("Text/UIText.plist", {{"Bar120", StringTableFolder::both("Big Bar", "大BAR")},
                                            {"LuckyTrain", StringTableFolder::both("Lucky Train", "火车")}});
    // Texts cached by an earlier test would hide the table written here, so the cache goes first.
    QVLocalizedString::releaseCache();
    QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);

    Symbol* bar = Symbol::createWithType(SymbolTypeBar120);
    engine::String* name = bar->getSymbolName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Big Bar");
    // A copy, so the caller may change it without touching the cached table.
    EXPECT_NE(name, QVLocalizedString::sharedInstance()->getLocalizedString("Bar120", "Text/UIText.plist"));

    // The cache is dropped together with the language change, so that the next lookup reads the
    // Chinese texts.
    QVLocalizedString::releaseCache();
    QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageChinese);
    EXPECT_EQ(Symbol::createWithType(SymbolTypeLuckyTrain)->getSymbolName()->getString(), "火车");
    // A real kind missing from the table gives an empty string, while a symbol without a kind
    // gives null, so callers have two cases to handle.
    EXPECT_EQ(Symbol::createWithType(SymbolTypeApple5)->getSymbolName()->getString(), "");

    Symbol none;
    EXPECT_EQ(none.getSymbolName(), nullptr);
    // Leaves no text of this temporary folder behind for later tests.
    QVLocalizedString::releaseCache();
    engine::AutoreleasePool::getInstance()->drain();
}
