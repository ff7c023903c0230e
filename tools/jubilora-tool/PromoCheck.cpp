/*
 * Runs a promotion list through the game's own parsing and ranking code for an assumed player, and
 * records what would be kept, what would be dropped and why. PromoCheck::read does the work: it
 * walks the entries one by one for reasons and warnings, then lets the kit's request manager
 * produce the ranking. While it does, a PlayerPhone object answers the questions that the kit
 * would put to a real device. The finished PromoCheck is plain data, which writeTable and toJson
 * merely print.
 */
#include "PromoCheck.h"

#include <cstdio>
#include <map>
#include <ostream>

#include "RecordTree.h"
#include "ToolFailure.h"
#include "ZEVav/QVLanguageHelper.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/jni/inprocess/InProcessJava.h"
#include "formats/QVJSON.h"
#include "promo/QVAdKitConstants.h"
#include "promo/QVAdRequestManager.h"
#include "promo/QVAdUnit.h"

using nlohmann::ordered_json;
using quenvale::QVAdUnit;

namespace {

constexpr const char* kHelperClass = "com/quenvale/Jubilora/QVJniHelper";
// The fields the game reads, each only when it is a JSON text.
constexpr const char* kTextFields[] = {"AppID",     "BundleID", "Name",        "NameZh",  "IconVersion", "IconUrl",
                                       "AppUrl",    "Price",    "UrlScheme",   "PublisherID", "AppType", "IsNew",
                                       "IsOnlyChinese"};
// Used here for the warning alone; the warning's text spells out the 10 and the 500 points itself,
// so a new limit means changing both.
constexpr float kHighestPrice = 10.0f;

std::string textOf(const engine::String* text)
{
    // A missing text becomes an empty one, so callers test for absence with empty().
    return text ? text->getString() : std::string();
}

// While it lives, the game's questions to the phone are answered for the player checked:
// which apps are installed, and the kit's folder.
class PlayerPhone {
public:
    // The current language is saved in the initializer, before the body changes it, so that the
    // destructor can put it back.
    explicit PlayerPhone(const PromoCheck::Player& player)
        : previousLanguage(quenvale::QVLanguageHelper::getCurrentLanguage())
    {
        auto& java = *engine::InProcessJava::getInstance();
        // The lambda keeps its own copy of the installed ids, so it does not depend on the player
        // object staying alive. The signature means one string in and a boolean out.
        java.registerMethod(kHelperClass, "isInstalledApp", "(Ljava/lang/String;)Z",
                            [installed = player.installed](const std::vector<engine::JavaValue>& arguments) {
                                return engine::JavaValue(installed.count(std::get<std::string>(arguments[0])) > 0);
                            });
        java.registerMethod(kHelperClass, "getQVAdKitFolderPath", "()Ljava/lang/String;",
                            [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(std::string("<kit>")); });
        // The language is set for the whole process, not for this check alone, which is why it has
        // to be restored.
        quenvale::QVLanguageHelper::setCurrentLanguage(player.chinese ? quenvale::kQVLanguageChinese
                                                                      : quenvale::kQVLanguageEnglish);
    }
    ~PlayerPhone()
    {
        // Names and signatures must be the same as in the constructor to remove the same methods.
        // As a destructor this also runs when an exception leaves read(), so neither the answers
        // nor the language outlast the check.
        auto& java = *engine::InProcessJava::getInstance();
        java.unregisterMethod(kHelperClass, "isInstalledApp", "(Ljava/lang/String;)Z");
        java.unregisterMethod(kHelperClass, "getQVAdKitFolderPath", "()Ljava/lang/String;");
        quenvale::QVLanguageHelper::setCurrentLanguage(previousLanguage);
    }
    // A copy would unregister the methods at its own end while the first object still needs them.
    PlayerPhone(const PlayerPhone&) = delete;
    PlayerPhone& operator=(const PlayerPhone&) = delete;

private:
    quenvale::QVLanguageType previousLanguage;
};

// Why the game drops a unit, in the order it asks; empty when it keeps it.
std::string dropReason(QVAdUnit* unit, bool chinese)
{
    // The first match wins, so the game's own id is reported as such even if the player also has
    // it installed.
    if (textOf(unit->getAppID()) == quenvale::kAppID)
        return "own game: the kit never promotes this game";
    // Needs a living PlayerPhone, which supplies the answer about installed apps.
    if (unit->isInstalled())
        return "installed: the player already has it";
    // A unit without the flag passes for either language; one with it is dropped just for a player
    // who does not read Chinese.
    if (unit->getIsOnlyChinese() && !chinese)
        return "language: only for players who read Chinese";
    // The empty text is what read() turns into kept.
    return "";
}

PromoRanked rankedOf(QVAdUnit* unit)
{
    // iconFetch is not filled here, and writeTable leaves its note out while it is empty.
    PromoRanked ranked;
    ranked.appId = textOf(unit->getAppID());
    ranked.name = textOf(unit->getAppNameEn());
    ranked.isNew = unit->getIsNew();
    ranked.appType = unit->getAppType();
    // Points may have a fraction, but the cast below cuts the coins toward zero: 62.5 points pay
    // 62 coins.
    ranked.points = unit->getPoints();
    // The reward adds each unit's points to a whole sum, as the point-wall handler does.
    ranked.coins = static_cast<int>(0.0f + unit->getPoints());
    ranked.iconUrl = textOf(unit->getIconUrl());
    ranked.iconFile = unit->getIconFile();
    return ranked;
}

} // namespace

PromoCheck PromoCheck::read(const std::string& source, const std::string& body, const Player& player)
{
    engine::Ref* parsed = quenvale::QVJSON::create()->objectWithString(body);
    // The body may fail to be an object or may lack the array; either way list ends up null, and
    // the single test below turns that into a ToolFailure.
    auto* document = engine::refCast<engine::Dictionary>(parsed);
    auto* list = document ? engine::refCast<engine::Array>(document->objectForKey("FeaturedGames")) : nullptr;
    if (!list)
        throw ToolFailure(source + " is not a promotion list: the game wants a JSON object whose \"FeaturedGames\" is "
                                   "an array (it would report \"Parser Failed\" and keep its old list)");
    PromoCheck check;
    check.source = source;
    check.player = player;
    // Has to exist before the first unit is asked whether it is installed, and stays until read()
    // returns, so the ranking at the end sees the same player.
    PlayerPhone phone(player);
    // The body is parsed a second time to see the raw JSON type of each field, which
    // warnAboutEntry reports on. With exceptions switched off, a body this parser refuses gives a
    // discarded value that fails is_object() below.
    ordered_json plain = ordered_json::parse(body, nullptr, false);
    std::map<std::string, size_t> firstOfId;
    for (size_t i = 0; i < list->count(); ++i) {
        PromoEntry entry;
        entry.index = i;
        auto* fields = engine::refCast<engine::Dictionary>(list->objectAtIndex(i));
        if (!fields) {
            // The entry is recorded all the same, so that entries has one element for each place
            // in the list.
            entry.reason = "not an object: the game skips it";
            check.warnings.push_back("entry " + std::to_string(i) + " is not an object, so the game can never show it");
            check.entries.push_back(entry);
            continue;
        }
        QVAdUnit* unit = QVAdUnit::create(fields);
        entry.appId = textOf(unit->getAppID());
        entry.name = textOf(unit->getAppNameEn());
        entry.reason = dropReason(unit, player.chinese);
        entry.kept = entry.reason.empty();
        // Entries without an id are not compared. emplace leaves an existing id untouched, so the
        // map keeps its first place: the same id at 0, 1 and 2 gives two warnings, both naming
        // entry 0. A repeat is warned about but not dropped.
        if (!entry.appId.empty() && !firstOfId.emplace(entry.appId, i).second)
            check.warnings.push_back("entry " + std::to_string(i) + " (" + entry.appId + ") repeats entry " +
                                     std::to_string(firstOfId[entry.appId]) + ": an install is paid once only");
        // The order of these tests matters, as indexing a value that is not an object by key would
        // throw. The size test covers the case that the two parsers count the array differently.
        if (plain.is_object() && plain["FeaturedGames"].is_array() && i < plain["FeaturedGames"].size())
            check.warnAboutEntry(i, plain["FeaturedGames"][i]);
        check.entries.push_back(entry);
    }
    // The ranking comes from the game's own function and not from the entries above, so its filter
    // and order are the game's.
    engine::Array* units = quenvale::QVAdRequestManager::parseFeatureList(body);
    // A null result leaves the ranking empty, and an element that is not a unit is passed over.
    for (size_t i = 0; units && i < units->count(); ++i) {
        if (auto* unit = engine::refCast<QVAdUnit>(units->objectAtIndex(i)))
            check.ranking.push_back(rankedOf(unit));
    }
    return check;
}

// Looks at the raw JSON of one entry and adds to warnings; it never changes whether the entry is
// kept.
void PromoCheck::warnAboutEntry(size_t index, const ordered_json& entry)
{
    if (!entry.is_object())
        return;
    // The id is added when it is a text, because get<std::string>() throws for other types.
    std::string who = "entry " + std::to_string(index) +
                      (entry.contains("AppID") && entry["AppID"].is_string() ? " (" + entry["AppID"].get<std::string>() + ")" : "");
    for (const char* field : kTextFields) {
        // contains() goes first: on a constant object, looking up a missing key with [] is
        // undefined.
        if (entry.contains(field) && !entry[field].is_string())
            warnings.push_back(who + ": " + field + " is " + RecordTree::dump(entry[field]) +
                               ", not a text; the game reads only texts, so it takes it as absent");
    }
    // Absent and not a text both read as empty here, like in the game. An AppID of 42 thus brings
    // two warnings: that it is not a text, and that there is no AppID.
    auto text = [&entry](const char* field) {
        return entry.contains(field) && entry[field].is_string() ? entry[field].get<std::string>() : std::string();
    };
    // At most one of these three is given. The empty test must stay first, since an empty id would
    // also pass the search for anything but dots.
    if (text("AppID").empty())
        warnings.push_back(who + ": no AppID, so the game can never tell it is installed nor pay for it");
    else if (text("AppID") == quenvale::kAppID)
        warnings.push_back(who + ": the game's own id, so the game can never show it");
    else if (text("AppID").find_first_not_of('.') == std::string::npos)
        warnings.push_back(who + ": an AppID of dots only, so its icon can never be kept");
    if (text("IconUrl").empty())
        warnings.push_back(who + ": no IconUrl, so the alert shows it without an icon");
    if (text("AppUrl").empty())
        warnings.push_back(who + ": no AppUrl, so its install button leads nowhere");
    char* end = nullptr;
    std::string price = text("Price");
    // strtof reads a leading number and gives 0 if there is none, so a price that is not a number
    // brings no warning. "12.99" does, while exactly "10" does not.
    float value = price.empty() ? 0 : std::strtof(price.c_str(), &end);
    if (value > kHighestPrice)
        warnings.push_back(who + ": Price " + price + " is above 10, which the game lowers to 10 (500 points)");
}

void PromoCheck::writeTable(std::ostream& out) const
{
    // Each kept flag counts as 0 or 1.
    size_t kept = 0;
    for (const PromoEntry& entry : entries)
        kept += entry.kept;
    out << "Promotion list " << source << ": " << entries.size() << " entries, " << kept << " kept for a player who reads "
        << (player.chinese ? "Chinese" : "English") << " with " << player.installed.size() << " of them installed.\n\n";
    out << "entry  app id                              status   reason\n";
    for (const PromoEntry& entry : entries) {
        char line[400];
        std::snprintf(line, sizeof line, "%5zu  %-34s  %-7s  %s\n", entry.index, entry.appId.c_str(),
                      entry.kept ? "kept" : "dropped", entry.reason.c_str());
        out << line;
    }
    out << "\nThe order the promotion alert goes through them (new games and games of this game's kind first):\n";
    for (size_t i = 0; i < ranking.size(); ++i) {
        const PromoRanked& unit = ranking[i];
        char line[600];
        // %g drops needless zeros, so 500 points print as 500 and 62.5 as 62.5. The joined icon
        // texts are temporaries that last until the call ends.
        std::snprintf(line, sizeof line, "%3zu. %s \"%s\"%s, kind %d: %g points, an install pays %d coins; icon %s%s%s\n",
                      i + 1, unit.appId.c_str(), unit.name.c_str(), unit.isNew ? ", new" : "", unit.appType,
                      double(unit.points), unit.coins, unit.iconUrl.empty() ? "none" : unit.iconUrl.c_str(),
                      unit.iconFile.empty() ? "" : (", kept as " + unit.iconFile).c_str(),
                      unit.iconFetch.empty() ? "" : (" (" + unit.iconFetch + ")").c_str());
        out << line;
    }
    // The heading is left out as well when there is nothing to warn about.
    if (!warnings.empty()) {
        out << "\nWarnings:\n";
        for (const std::string& warning : warnings)
            out << "  " << warning << "\n";
    }
}

ordered_json PromoCheck::toJson() const
{
    // Explicit arrays, here and for the ranking, so that an empty list does not come out as null.
    ordered_json entryList = ordered_json::array();
    for (const PromoEntry& entry : entries)
        entryList.push_back({{"index", entry.index},
                             {"app_id", entry.appId},
                             {"name", entry.name},
                             {"kept", entry.kept},
                             {"reason", entry.reason}});
    // The place in this array is the rank; no separate number is written.
    ordered_json rankList = ordered_json::array();
    for (const PromoRanked& unit : ranking)
        rankList.push_back({{"app_id", unit.appId},
                            {"name", unit.name},
                            {"new", unit.isNew},
                            {"app_type", unit.appType},
                            {"points", unit.points},
                            {"coins", unit.coins},
                            {"icon_url", unit.iconUrl},
                            {"icon_file", unit.iconFile},
                            {"icon_fetch", unit.iconFetch}});
    return {{"source", source},
            {"language", player.chinese ? "zh" : "en"},
            {"entries", entryList},
            {"ranking", rankList},
            {"warnings", warnings}};
}
