/*
 * Expands a comma-separated list of numbers and ranges into sorted, distinct modifiers. A single
 * bad part rejects the whole text.
 */
#include "ModifierRange.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

std::optional<int> parseModifier(const std::string& text)
{
    // Two digits at most keeps stoi from overflowing, and digits only rules out signs and spaces:
    // "07" reads as 7, "007" is refused.
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return std::nullopt;
    int value = std::stoi(text);
    if (value < ModifierRange::kLowest || value > ModifierRange::kHighest)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::vector<int>> ModifierRange::parse(const std::string& text, std::string& error)
{
    std::vector<int> values;
    std::istringstream in(text);
    std::string part;
    bool any = false;
    while (std::getline(in, part, ',')) {
        any = true;
        size_t dots = part.find("..");
        // With no dots, substr takes the whole part, so "12" becomes the range 12 to 12.
        std::optional<int> from = parseModifier(part.substr(0, dots));
        std::optional<int> to = dots == std::string::npos ? from : parseModifier(part.substr(dots + 2));
        if (!from || !to || *to < *from) {
            error = "bad odds modifier \"" + text + "\": \"" + part +
                    "\" is not a modifier from 0 to 20 nor a rising range such as 0..20";
            return std::nullopt;
        }
        for (int value = *from; value <= *to; ++value)
            values.push_back(value);
    }
    // getline yields no empty part after a final comma, so "3," has to be caught here. Testing any
    // first keeps back() off an empty text.
    if (!any || text.back() == ',') {
        error = "bad odds modifier \"" + text + "\": give a modifier from 0 to 20, a range such as 0..20, or a list";
        return std::nullopt;
    }
    // "5,3..5" collects 5, 3, 4, 5 and ends as 3, 4, 5.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

std::vector<int> ModifierRange::all()
{
    std::vector<int> values;
    for (int value = kLowest; value <= kHighest; ++value)
        values.push_back(value);
    return values;
}
