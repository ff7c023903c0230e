// SymbolType: the 18 kinds of square on the ring, and the bet slot each kind pays from.
// Odd kinds are the big prize of a symbol and the following even kind its small (x3)
// prize, except the Bar, whose two kinds pay 120 and 50.
#pragma once

#include <cstdint>

enum SymbolType : int32_t {
    SymbolTypeNone = 0, // only a freshly constructed Symbol has no kind
    SymbolTypeApple5 = 1,
    SymbolTypeApple3 = 2,
    SymbolTypeOrange10 = 3,
    SymbolTypeOrange3 = 4,
    SymbolTypeRing20 = 5,
    SymbolTypeRing3 = 6,
    SymbolTypePear15 = 7,
    SymbolTypePear3 = 8,
    SymbolTypeMelon20 = 9,
    SymbolTypeMelon3 = 10,
    SymbolTypeStar30 = 11,
    SymbolTypeStar3 = 12,
    SymbolTypeSeven40 = 13,
    SymbolTypeSeven3 = 14,
    SymbolTypeBar120 = 15,
    SymbolTypeBar50 = 16,
    SymbolTypeLuckyAnother2 = 17,
    SymbolTypeLuckyTrain = 18,
};

constexpr int kSymbolTypeCount = 18;

/// The eight bet slots in their fixed order; a slot number is also its bet button's tag.
enum BetSlot : int32_t {
    BetSlotNone = 0,
    BetSlotBar = 1,
    BetSlotSeven = 2,
    BetSlotStar = 3,
    BetSlotMelon = 4,
    BetSlotRing = 5,
    BetSlotPear = 6,
    BetSlotOrange = 7,
    BetSlotApple = 8,
};

constexpr int kBetSlotCount = 8;

inline constexpr bool isValidSymbolType(int type)
{
    return type >= SymbolTypeApple5 && type <= SymbolTypeLuckyTrain;
}

/// The slot whose bet a kind pays; BetSlotNone for the lucky kinds and invalid values.
inline constexpr BetSlot betSlotOfSymbolType(int type)
{
    constexpr BetSlot slots[kSymbolTypeCount] = {
        BetSlotApple, BetSlotApple, BetSlotOrange, BetSlotOrange, BetSlotRing, BetSlotRing,
        BetSlotPear,  BetSlotPear,  BetSlotMelon,  BetSlotMelon,  BetSlotStar, BetSlotStar,
        BetSlotSeven, BetSlotSeven, BetSlotBar,    BetSlotBar,    BetSlotNone, BetSlotNone,
    };
    return isValidSymbolType(type) ? slots[type - 1] : BetSlotNone;
}
