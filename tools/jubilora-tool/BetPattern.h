// BetPattern: the coins on the eight bet slots of one round, in the play screen's order
// (Bar first, Apple last). Read from the command line either as eight numbers
// ("1,1,1,1,1,1,1,1") or as named slots ("bar=5,apple=2", the others empty).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/SymbolType.h"

class BetPattern {
public:
    /// A slot holds at most this many coins, as on the play screen.
    static constexpr int kMaxBet = 99;

    /// The pattern, or nothing with the reason in error.
    static std::optional<BetPattern> parse(const std::string& text, std::string& error);
    static BetPattern allSlots(int coins);
    static BetPattern single(BetSlot slot, int coins);

    /// The coins on slot 1 to 8; 0 outside.
    int bet(int slot) const;
    /// The stake of one round: the sum of the eight bets.
    int total() const;
    const std::array<int, kBetSlotCount>& bets() const { return slots; }
    /// Eight numbers, comma-separated, Bar first.
    std::string positional() const;
    /// The backed slots by name ("bar=5,apple=2").
    std::string named() const;

    /// "bar", "seven", ... "apple" for slot 1 to 8; "" outside.
    static const char* slotName(int slot);
    /// The slot of a name (any letter case); BetSlotNone when unknown.
    static BetSlot slotOfName(const std::string& name);

private:
    static std::optional<BetPattern> parseNamed(const std::string& text, std::string& error);
    static std::optional<BetPattern> parsePositional(const std::string& text, std::string& error);

    std::array<int, kBetSlotCount> slots{};
};
