/*
 * Reads the JSON source of the configuration and checks it, reporting each fault with its line and
 * field. read() turns away what cannot be examined (an unreadable file, nesting that is too deep,
 * broken JSON) by throwing ToolFailure. check() instead collects faults in one list passed down
 * from catalogue to discount set to pack, so a single run reports them together. The checks read
 * the parsed document, while the line numbers come from the source text kept beside it.
 */
#include "ConfigSource.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "ArchiveFile.h"
#include "RecordTree.h"
#include "ToolFailure.h"

using nlohmann::ordered_json;

namespace {

constexpr const char* kArchive = "archive";
// The catalogues the game's configuration holds; the Android one is what this build sells.
constexpr const char* kCatalogues[] = {"IAPProductCfg_iPad", "IAPProductCfg_iPhone", "IAPProductCfg_android",
                                       "IAPProductCfg_WP8"};
constexpr const char* kSoldCatalogue = "IAPProductCfg_android";
constexpr const char* kDiscountSets[] = {"Discount_0", "Discount_1"};

std::string shown(const ordered_json& value)
{
    return RecordTree::dump(value);
}

// The configuration's tables lie a few levels deep; a source nested far deeper is no
// configuration, and reading it whole would cost memory with every level.
constexpr int kDeepestNesting = 64;

// The line of the first bracket past kDeepestNesting levels, 0 when there is none. Brackets
// inside texts do not count.
long lineTooDeep(const std::string& text)
{
    // Counts the brackets open at this point. Sixty-four nested levels pass; the sixty-fifth
    // opening bracket ends the scan with its line.
    int depth = 0;
    long line = 1;
    bool inText = false;
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        line += c == '\n';
        if (inText) {
            // Skips the escaped character, so that \" does not end the text and brackets after it
            // are not counted by mistake.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kDeepestNesting)
                return line;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return 0;
}

// True for whole numbers in the 32-bit range: 2147483647 passes, while 2147483648 and 1.5 do not.
// The type is tested first because get() throws on a text or an object. Negative numbers pass as
// well, so callers add their own lower bound.
bool isCoinCount(const ordered_json& value)
{
    return value.is_number_integer() && value.get<long long>() <= INT32_MAX && value.get<long long>() >= INT32_MIN;
}

} // namespace

// source has been moved from, so document and lines are built from the member text. Members are
// initialized in the order of their declaration, so text has to be declared before both. Parsing
// here does not throw: broken JSON gives a discarded value, which is not an object.
ConfigSource::ConfigSource(std::string file, std::string source)
    : path(std::move(file)), text(std::move(source)), document(ordered_json::parse(text, nullptr, false)), lines(text)
{
}

ConfigSource ConfigSource::read(const std::string& path)
{
    ArchiveFile::checkReadable(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ToolFailure("cannot read " + path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Must run before the parse below, which would already build the deep tree in memory.
    if (long line = lineTooDeep(text))
        throw ToolFailure(path + ":" + std::to_string(line) + ": nested more than " + std::to_string(kDeepestNesting)
            + " levels deep: the configuration's tables are a few levels deep, so this is not its source");
    // Parses once only to get the error with its position; the constructor's own parse reports
    // none.
    try {
        // Named: GCC warns on a discarded result of nlohmann's parse even through (void).
        const ordered_json checked = ordered_json::parse(text);
        (void)checked;
    } catch (const ordered_json::parse_error& error) {
        size_t upTo = std::min<size_t>(error.byte, text.size());
        long line = 1 + std::count(text.begin(), text.begin() + long(upTo), '\n');
        throw ToolFailure(path + ":" + std::to_string(line) + ": not JSON: " + error.what());
    }
    return ConfigSource(path, std::move(text));
}

const ordered_json& ConfigSource::tables() const
{
    // Static because a reference to it is returned; a local object would be gone by the time the
    // caller reads it.
    static const ordered_json none = ordered_json::object();
    return document.is_object() && document.contains(kArchive) ? document[kArchive] : none;
}

ConfigFault ConfigSource::fault(const std::string& field, const std::string& message) const
{
    return {lines.lineOf(field), field, message};
}

// Gives file, line, field and message, as in "GameCfg.json:1: archive: the document needs ...". A
// fault without a field leaves that part out.
std::string ConfigSource::describe(const ConfigFault& fault) const
{
    return path + ":" + std::to_string(fault.line) + ": " + (fault.field.empty() ? "" : fault.field + ": ") +
           fault.message;
}

std::vector<ConfigFault> ConfigSource::check() const
{
    std::vector<ConfigFault> faults;
    if (!document.is_object() || !document.contains(kArchive) || !document[kArchive].is_object()) {
        faults.push_back(fault(kArchive, "the document needs an \"archive\" object holding the tables"));
        // The checks below index the archive without asking again, so nothing more can be examined
        // without it.
        return faults;
    }
    for (const char* name : kCatalogues)
        checkCatalogue(name, faults);
    checkRates(faults);
    // The checks run by topic, not by position, so the faults are put in the order of the source.
    // The stable sort keeps faults on the same line in the order they were found.
    std::stable_sort(faults.begin(), faults.end(),
                     [](const ConfigFault& a, const ConfigFault& b) { return a.line < b.line; });
    return faults;
}

// Only the catalogue this build sells from is required. The others may be absent, but one that is
// present is checked just as strictly.
void ConfigSource::checkCatalogue(const std::string& name, std::vector<ConfigFault>& faults) const
{
    const ordered_json& archive = document[kArchive];
    std::string field = JsonLines::member(kArchive, name);
    // Operator [] on a constant JSON object must not be given an absent key, so contains() is
    // asked first, here and in the checks below.
    if (!archive.contains(name)) {
        if (name == kSoldCatalogue)
            faults.push_back(fault(field, "missing: the store of this build sells from it"));
        return;
    }
    const ordered_json& catalogue = archive[name];
    std::string coinsField = JsonLines::member(field, "Coins");
    if (!catalogue.is_object() || !catalogue.contains("Coins") || !catalogue["Coins"].is_object()) {
        faults.push_back(fault(coinsField, "missing: a catalogue holds its packs under \"Coins\""));
        return;
    }
    const ordered_json& coins = catalogue["Coins"];
    // Shared by both discount sets, so an identifier in Discount_0 and again in Discount_1 is a
    // fault. Each catalogue starts with a new list, so different catalogues may use the same
    // identifiers.
    std::vector<std::string> seenIds;
    for (const char* set : kDiscountSets) {
        std::string setField = JsonLines::member(coinsField, set);
        if (!coins.contains(set) || !coins[set].is_array()) {
            faults.push_back(fault(setField, "missing: the store needs both the regular packs (Discount_0) and the "
                                             "discounted ones (Discount_1)"));
            // Goes on to the other set, so its packs are still checked when this one is missing.
            continue;
        }
        checkPacks(setField, coins[set], std::string(set) == "Discount_1", seenIds, faults);
    }
    // The types are tested again because the loop reports a missing set and carries on. With 6
    // regular and 5 discounted packs, one fault is reported, at Discount_1.
    if (coins.contains("Discount_0") && coins.contains("Discount_1") && coins["Discount_0"].is_array() &&
        coins["Discount_1"].is_array() && coins["Discount_0"].size() != coins["Discount_1"].size())
        faults.push_back(fault(JsonLines::member(coinsField, "Discount_1"),
                               "holds " + std::to_string(coins["Discount_1"].size()) + " packs but Discount_0 holds " +
                                   std::to_string(coins["Discount_0"].size()) +
                                   ": during a discount the store's pack buttons pick by position"));
}

void ConfigSource::checkPacks(const std::string& field, const ordered_json& packs, bool sale,
                              std::vector<std::string>& seenIds, std::vector<ConfigFault>& faults) const
{
    // An empty set is a fault of its own; two empty sets have equal sizes and so give no size
    // fault.
    if (packs.empty())
        faults.push_back(fault(field, "holds no pack"));
    for (size_t i = 0; i < packs.size(); ++i)
        checkPack(JsonLines::element(field, i), packs[i], sale, seenIds, faults);
}

// Each field is checked on its own, so a pack with a bad price and a bad coin count gives two
// faults. sale tells whether the pack belongs to Discount_1, which changes the rule for
// OriginRewardNumber.
void ConfigSource::checkPack(const std::string& field, const ordered_json& pack, bool sale,
                             std::vector<std::string>& seenIds, std::vector<ConfigFault>& faults) const
{
    if (!pack.is_object()) {
        faults.push_back(fault(field, "a pack is an object; the store skips anything else"));
        return;
    }
    auto at = [&field](const char* key) { return JsonLines::member(field, key); };
    if (!pack.contains("ProductID") || !pack["ProductID"].is_string() || pack["ProductID"].get<std::string>().empty()) {
        faults.push_back(fault(at("ProductID"), "needs the store's product identifier as a text"));
    } else {
        std::string id = pack["ProductID"].get<std::string>();
        if (std::find(seenIds.begin(), seenIds.end(), id) != seenIds.end())
            faults.push_back(fault(at("ProductID"), "\"" + id + "\" is already the identifier of another pack of "
                                                    "this catalogue; a purchase of either would credit the other"));
        // Only usable identifiers are remembered, so two packs that both lack one are each
        // reported as missing it, not as duplicates.
        seenIds.push_back(id);
    }
    // Whole numbers and fractions are both prices, so 1 and 0.99 pass while 0 and the text "0.99"
    // do not.
    if (!pack.contains("USDPrice") || !pack["USDPrice"].is_number() || !(pack["USDPrice"].get<double>() > 0))
        faults.push_back(fault(at("USDPrice"), "the price must be a number above 0, not " +
                                                   (pack.contains("USDPrice") ? shown(pack["USDPrice"]) : "missing")));
    // A fraction is refused even when its value is whole: 500 passes, 500.0 does not.
    if (!pack.contains("RewardNumber") || !isCoinCount(pack["RewardNumber"]) || pack["RewardNumber"].get<long long>() <= 0)
        faults.push_back(fault(at("RewardNumber"), "the coins of a pack must be a whole number above 0, not " +
                                                       (pack.contains("RewardNumber") ? shown(pack["RewardNumber"])
                                                                                      : "missing")));
    // The lowest value depends on the set: 0 passes for a regular pack, but a discounted one needs
    // at least 1. The field must be present in both.
    bool originOk = pack.contains("OriginRewardNumber") && isCoinCount(pack["OriginRewardNumber"]) &&
                    pack["OriginRewardNumber"].get<long long>() >= (sale ? 1 : 0);
    if (!originOk)
        faults.push_back(fault(at("OriginRewardNumber"),
                               std::string(sale ? "a discounted pack shows its coins before the discount: a whole "
                                                  "number above 0"
                                                : "a whole number, 0 or more") +
                                   ", not " + (pack.contains("OriginRewardNumber") ? shown(pack["OriginRewardNumber"]) : "missing")));
    // This field and RemoveAds are optional, so only a wrong type is a fault. A null counts as
    // present and is reported.
    if (pack.contains("UmengEventID") && !pack["UmengEventID"].is_string())
        faults.push_back(fault(at("UmengEventID"), "the analytics event of a pack is a text"));
    if (pack.contains("RemoveAds") && !pack["RemoveAds"].is_boolean())
        faults.push_back(fault(at("RemoveAds"), "true or false, not " + shown(pack["RemoveAds"])));
}

void ConfigSource::checkRates(std::vector<ConfigFault>& faults) const
{
    const ordered_json& archive = document[kArchive];
    // The table may be left out altogether, unlike the catalogue that is sold.
    if (!archive.contains("RateDic"))
        return;
    std::string field = JsonLines::member(kArchive, "RateDic");
    if (!archive["RateDic"].is_object()) {
        faults.push_back(fault(field, "the hit-rate table is an object of weights"));
        return;
    }
    for (auto it = archive["RateDic"].begin(); it != archive["RateDic"].end(); ++it) {
        // Zero is a valid weight, while -1 and 2.5 are faults. The names of the weights are not
        // checked, and an empty table passes.
        if (!isCoinCount(it.value()) || it.value().get<long long>() < 0)
            faults.push_back(fault(JsonLines::member(field, it.key()), "a weight is a whole number, 0 or more, not " +
                                                                          shown(it.value())));
    }
}
