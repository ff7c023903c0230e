// ModifierRange: the odds modifiers (RateModify) a question is asked for, read from the
// command line as one value ("12"), a range ("0..20") or a list of both ("0,12,16..20").
// The profile keeps the modifier between 0 and 20 in play, so only those are accepted.
#pragma once

#include <optional>
#include <string>
#include <vector>

class ModifierRange {
public:
    static constexpr int kLowest = 0;
    static constexpr int kHighest = 20;

    /// The modifiers in ascending order without repeats, or nothing with the reason in error.
    static std::optional<std::vector<int>> parse(const std::string& text, std::string& error);
    /// Every modifier the profile can hold in play, 0 to 20.
    static std::vector<int> all();
};
