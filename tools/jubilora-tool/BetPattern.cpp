/*
 * Turns the text of a bet pattern into eight bets and back. An equals sign anywhere selects the
 * named form, otherwise the text is read by position; both fill the same array, and a board
 * without coins is then refused. Failures come back as an empty optional with the reason in error.
 * Callers number the slots from 1 while the array starts at 0, hence the shifts by one.
 */
#include "BetPattern.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <sstream>
#include <vector>

namespace {

// Entry i names slot i + 1, so the order must follow BetSlot. The names stay in lower case because
// slotOfName lowers only the text it is given.
constexpr const char* kSlotNames[kBetSlotCount] = {"bar", "seven", "star", "melon", "ring", "pear", "orange", "apple"};

std::vector<std::string> splitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ','))
        parts.push_back(part);
    // getline yields nothing after a final comma, so the empty last part is added here. Eight bets
    // followed by a comma thus count as nine parts and are refused.
    if (!text.empty() && text.back() == ',')
        parts.emplace_back();
    return parts;
}

std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A bet is a whole number of coins from 0 to 99, digits only.
std::optional<int> parseCoins(const std::string& text)
{
    std::string digits = trimmed(text);
    // Up to three digits pass, so "007" is 7, while "100" is turned down by the kMaxBet test. The
    // length limit also keeps stoi from throwing on a number too large for an int.
    if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        return std::nullopt;
    int coins = std::stoi(digits);
    if (coins > BetPattern::kMaxBet)
        return std::nullopt;
    return coins;
}

} // namespace

std::optional<BetPattern> BetPattern::parse(const std::string& text, std::string& error)
{
    std::optional<BetPattern> pattern =
        text.find('=') != std::string::npos ? parseNamed(text, error) : parsePositional(text, error);
    // Tested here once for both forms: "bar=0" and eight zeros parse well but end as this error.
    if (pattern && pattern->total() == 0) {
        error = "bad bet pattern \"" + text + "\": no coin on the board, so no round is played";
        return std::nullopt;
    }
    return pattern;
}

std::optional<BetPattern> BetPattern::parsePositional(const std::string& text, std::string& error)
{
    std::vector<std::string> parts = splitCommas(text);
    if (parts.size() != kBetSlotCount) {
        error = "bad bet pattern \"" + text + "\": give eight bets (Bar first, Apple last) or name the slots, "
                "as in bar=5,apple=2";
        return std::nullopt;
    }
    BetPattern pattern;
    for (int i = 0; i < kBetSlotCount; ++i) {
        std::optional<int> coins = parseCoins(parts[i]);
        if (!coins) {
            error = "bad bet pattern \"" + text + "\": the " + kSlotNames[i] + " bet \"" + trimmed(parts[i]) +
                    "\" is not a whole number from 0 to 99";
            return std::nullopt;
        }
        pattern.slots[i] = *coins;
    }
    return pattern;
}

// Slots that are not named keep 0: " Bar = 5,apple=2" sets slots[0] to 5 and slots[7] to 2. The
// first bad part ends the parse.
std::optional<BetPattern> BetPattern::parseNamed(const std::string& text, std::string& error)
{
    BetPattern pattern;
    std::array<bool, kBetSlotCount> seen{};
    for (const std::string& part : splitCommas(text)) {
        size_t equals = part.find('=');
        std::string name = trimmed(part.substr(0, equals));
        BetSlot slot = slotOfName(name);
        // Without an equals sign the whole part was looked up, so a bare "bar" does find a slot;
        // the npos test must still refuse it, since equals + 1 would wrap to 0 below.
        if (equals == std::string::npos || slot == BetSlotNone) {
            error = "bad bet pattern \"" + text + "\": \"" + trimmed(part) +
                    "\" is not slot=coins with a slot among bar, seven, star, melon, ring, pear, orange, apple";
            return std::nullopt;
        }
        // A separate flag is needed because 0 is a valid bet: "bar=0,bar=5" is a repeat too, which
        // the stored coins could not show.
        if (seen[slot - 1]) {
            error = "bad bet pattern \"" + text + "\": " + kSlotNames[slot - 1] + " is named twice";
            return std::nullopt;
        }
        seen[slot - 1] = true;
        std::optional<int> coins = parseCoins(part.substr(equals + 1));
        if (!coins) {
            error = "bad bet pattern \"" + text + "\": the " + kSlotNames[slot - 1] + " bet \"" +
                    trimmed(part.substr(equals + 1)) + "\" is not a whole number from 0 to 99";
            return std::nullopt;
        }
        pattern.slots[slot - 1] = *coins;
    }
    return pattern;
}

// The coins are stored as given; the 0 to 99 range is enforced only when parsing.
BetPattern BetPattern::allSlots(int coins)
{
    BetPattern pattern;
    pattern.slots.fill(coins);
    return pattern;
}

BetPattern BetPattern::single(BetSlot slot, int coins)
{
    BetPattern pattern;
    // A slot outside 1 to 8 leaves the board empty, with a total of 0.
    if (slot >= 1 && slot <= kBetSlotCount)
        pattern.slots[slot - 1] = coins;
    return pattern;
}

int BetPattern::bet(int slot) const
{
    return slot >= 1 && slot <= kBetSlotCount ? slots[slot - 1] : 0;
}

int BetPattern::total() const
{
    return std::accumulate(slots.begin(), slots.end(), 0);
}

std::string BetPattern::positional() const
{
    std::string text;
    for (int i = 0; i < kBetSlotCount; ++i)
        text += (i ? "," : "") + std::to_string(slots[i]);
    return text;
}

std::string BetPattern::named() const
{
    std::string text;
    for (int i = 0; i < kBetSlotCount; ++i) {
        // The comma depends on the text so far, not on i, because empty slots are skipped: with
        // only star and apple backed, no comma comes before star.
        if (slots[i] != 0)
            text += (text.empty() ? "" : ",") + std::string(kSlotNames[i]) + "=" + std::to_string(slots[i]);
    }
    return text;
}

const char* BetPattern::slotName(int slot)
{
    return slot >= 1 && slot <= kBetSlotCount ? kSlotNames[slot - 1] : "";
}

BetSlot BetPattern::slotOfName(const std::string& name)
{
    std::string lower = name;
    // Taking unsigned char keeps tolower defined for bytes above 127, which a plain char may hold
    // as negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (int i = 0; i < kBetSlotCount; ++i) {
        if (lower == kSlotNames[i])
            return BetSlot(i + 1);
    }
    return BetSlotNone;
}
