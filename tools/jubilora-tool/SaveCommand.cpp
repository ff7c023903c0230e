/*
 * Shows, edits and checks save files from the command line. The options are bound to members when
 * the command is added, and run hands over to one of three actions, which opens the archive and
 * works on its tree of records. Showing and checking only print, while setting takes the folder
 * lock, tests the value, changes the tree and writes the file last. The check applies the game's
 * loading rule to the file, then to its backup, and describes the profile that results by loading
 * the records into the game's own classes.
 */
#include "SaveCommand.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

#include "ArchiveFile.h"
#include "CLI/CLI.hpp"
#include "RecordTree.h"
#include "ToolFailure.h"
#include "TreePath.h"
#include "config/BuildSettings.h"
#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "data/EconomyConstants.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/platform/FolderLock.h"
#include "formats/QVCoder.h"
#include "formats/QVKeyedArchiver.h"
#include "formats/QVNumber.h"

namespace {

// The order has to match the array in freshRecords, which pairs records and keys by index. A key
// added here is also required by missingForLoad.
constexpr const char* kRecordKeys[] = {"appInfo", "appSetting", "gameUser", "iapInfo"};

// The values the game plays with: a balance or a count below 0, a modifier outside 0 to
// its cap or a daily bonus day outside the week are states no play can reach.
struct FieldRange {
    // Record key and field key joined by a dot, written as the user types it for the set command,
    // since checkRange compares the whole text.
    const char* path;
    long long lowest;
    long long highest;
};
// Both bounds belong to the range. A field that is not listed here is neither refused by set nor
// reported by check.
constexpr FieldRange kFieldRanges[] = {
    {"gameUser.CoinsCount", 0, INT_MAX},
    {"gameUser.RateModify", 0, economy::kRateModifyCap},
    {"gameUser.DailyRewardStep", 0, 6},
    {"gameUser.DiscountType", 0, 1},
    {"gameUser.VideoAvailableCount", 0, INT_MAX},
    {"gameUser.TotalBet", 0, INT_MAX},
    {"gameUser.TotalBonus", 0, INT_MAX},
    {"gameUser.PlayTimes", 0, INT_MAX},
    {"gameUser.RankRecordCoinsCount", 0, INT_MAX},
    {"gameUser.megaWinRateAlertNum", 0, INT_MAX},
};

std::string rangeText(const FieldRange& range)
{
    return std::to_string(range.lowest) + " to " + std::to_string(range.highest);
}

// The fields of the file whose values the game never reaches, one text each.
std::vector<std::string> valuesOutOfRange(engine::Dictionary* tree)
{
    std::vector<std::string> found;
    for (const FieldRange& range : kFieldRanges) {
        std::string path = range.path;
        // Splits at the first dot: gameUser.CoinsCount gives the record gameUser and the field
        // CoinsCount.
        size_t dot = path.find('.');
        auto* record = engine::refCast<quenvale::QVCoder>(tree->objectForKey(path.substr(0, dot)));
        auto* number = record
            ? engine::refCast<quenvale::QVNumber>(record->getEncodeDic()->objectForKey(path.substr(dot + 1)))
            : nullptr;
        // A missing record, a missing field or a value that is not a number is passed over here;
        // absent fields are listed by listMissingKeys.
        if (!number)
            continue;
        // Compared as doubles, which hold every bound up to INT_MAX exactly, so a stored value too
        // large for an int is still seen as outside.
        double value = number->doubleValue();
        if (value < double(range.lowest) || value > double(range.highest))
            found.push_back(path + " is " + TreePath::describe(number) + ", outside the game's " + rangeText(range));
    }
    return found;
}

// Refuses a whole number outside the game's range for the field before anything is written.
void checkRange(const std::string& path, const std::string& value)
{
    for (const FieldRange& range : kFieldRanges) {
        if (path != range.path)
            continue;
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // make a good value look too large.
        errno = 0;
        long long number = std::strtoll(value.c_str(), &end, 10);
        // Not a whole number: the field's own kind check names it.
        if (end == value.c_str() || *end != '\0')
            return;
        // A number of twenty nines does not fit a long long: strtoll returns the largest one and
        // sets ERANGE, so the value is refused whatever the field's upper bound.
        if (errno == ERANGE || number < range.lowest || number > range.highest)
            throw ToolFailure("cannot set " + path + " to " + value + ": the game plays with " + rangeText(range)
                + " only; nothing was written");
    }
}

// The folder the game would hold its lock on while it plays from the file: the file's own.
std::string dataFolderOf(const std::string& file)
{
    // Made absolute first because a bare userdata.bin has an empty parent path; from /home/a it
    // becomes /home/a/userdata.bin, and the folder is /home/a.
    std::filesystem::path folder = std::filesystem::absolute(file).lexically_normal().parent_path();
    return folder.string();
}

// A fresh record of each of the save file's kinds, encoded: the fields and kinds of value
// the game writes.
engine::Dictionary* freshRecords()
{
    engine::Dictionary* records = engine::Dictionary::create();
    quenvale::QVCoding* fresh[] = {AppInfo::create(), AppSetting::create(), GameUser::create(), IAPInfo::create()};
    for (size_t i = 0; i < 4; ++i) {
        // A separate coder for each record keeps their fields apart. The result serves set as
        // templates and listMissingKeys as the list of fields to expect.
        quenvale::QVCoder* coder = quenvale::QVCoder::create();
        fresh[i]->encodeWithCoder(coder);
        records->setObject(coder, kRecordKeys[i]);
    }
    return records;
}

// The record as the game loads it: its class's initial values, overwritten from the
// file's entry when that entry is a record.
template <typename Record>
Record* loaded(engine::Dictionary* tree, const char* key)
{
    // Created before the entry is looked up, so a missing entry leaves the initial values. An
    // empty dictionary therefore describes a fresh profile.
    Record* record = Record::create();
    if (auto* coder = engine::refCast<quenvale::QVCoder>(tree->objectForKey(key)))
        record->initWithCoder(coder);
    return record;
}

std::string yesNo(bool value)
{
    return value ? "yes" : "no";
}

void listMissingKeys(std::ostream& out, engine::Dictionary* tree, engine::Dictionary* fresh)
{
    std::vector<std::string> missing;
    for (const char* recordKey : kRecordKeys) {
        auto* stored = engine::refCast<quenvale::QVCoder>(tree->objectForKey(recordKey));
        auto* template_ = engine::refCast<quenvale::QVCoder>(fresh->objectForKey(recordKey));
        // A record missing as a whole is left out here, since missingForLoad already names it.
        if (!stored || !template_)
            continue;
        // Goes through the fresh record's fields, not the file's, so a field that only the file
        // holds is not mentioned.
        for (const engine::Dictionary::Element& field : *template_->getEncodeDic()) {
            if (!stored->getEncodeDic()->objectForKey(field.textKey))
                missing.push_back(std::string(recordKey) + "." + field.textKey);
        }
    }
    if (missing.empty())
        return;
    out << "fields missing from the file, read as their fall-back (0, false or the record's own):";
    for (const std::string& name : missing)
        out << " " << name;
    out << "\n";
}

} // namespace

// The options write straight into this object's members during parsing, so it has to outlive the
// parse and stay at the same address.
void SaveCommand::add(CLI::App& app)
{
    command = app.add_subcommand("save", "A player's save file (userdata.bin) or the promotion kit's file (qvadkitdata.bin)");
    // Exactly one of the three has to be given, which is why run can take check as the remaining
    // case.
    command->require_subcommand(1);
    command->add_option("--key", key, "The archive's key text, instead of the build's keys");
    showCommand = command->add_subcommand("show", "Print the records as JSON");
    // The three FILE options share one member; this does no harm, as a single subcommand is parsed
    // per call.
    showCommand->add_option("FILE", file, "The file")->required();
    setCommand = command->add_subcommand("set", "Write a copy with one field changed (gameUser.CoinsCount 5000)");
    setCommand->add_option("FILE", file, "The file")->required();
    setCommand->add_option("PATH", path, "The field: record and key joined with dots")->required();
    setCommand->add_option("VALUE", value, "The new value, of the kind the field holds")->required();
    setCommand->add_option("--out", outFile, "Where to write the changed file (default: FILE itself, replaced whole)");
    checkCommand = command->add_subcommand("check", "Whether it opens, its records, and what the game would do with it");
    checkCommand->add_option("FILE", file, "The file")->required();
    // Offered here as well as on the parent, so that the key can stand before or after the
    // subcommand's name. Both fill the same member.
    for (CLI::App* sub : {showCommand, setCommand, checkCommand})
        sub->add_option("--key", key, "The archive's key text, instead of the build's keys");
}

bool SaveCommand::chosen() const
{
    // The pointer is null until add has run, and the answer is then no.
    return command && command->parsed();
}

void SaveCommand::run(std::ostream& out)
{
    if (showCommand->parsed())
        show(out);
    else if (setCommand->parsed())
        set(out);
    else
        check(out);
}

// Shared by show and set. The configuration archive can be opened too but holds no player records,
// so it is turned away here before either command touches it. The check opens its file itself,
// because it adds to the failure what the game would do.
ArchiveFile SaveCommand::openPlayerFile() const
{
    ArchiveFile archive = ArchiveFile::open(file, key);
    if (archive.key.kind == ArchiveFile::Kind::Configuration)
        throw ToolFailure(file + " is the configuration archive, not a player's file: use jubilora-tool config show");
    return archive;
}

void SaveCommand::show(std::ostream& out) const
{
    ArchiveFile archive = openPlayerFile();
    // The ordered kind of JSON object keeps the entries in the order written here, with the
    // records last.
    nlohmann::ordered_json json = {{"file", file},
                                   {"kind", ArchiveFile::kindName(archive.key.kind)},
                                   {"key", archive.key.name},
                                   {"records", RecordTree::toJson(archive.tree.get())}};
    out << RecordTree::dump(json, 2) << "\n";
}

void SaveCommand::set(std::ostream& out) const
{
    // Without --out the file is replaced in place. The lock below is taken on the target's folder,
    // so a copy written elsewhere does not need the source's folder to be free.
    std::string target = outFile.empty() ? file : outFile;
    // The game holds its data folder while it plays and writes its state back when it
    // quits: an edit under it would be lost, so the tool takes the same lock or stops.
    engine::FolderLock lock;
    std::string folder = dataFolderOf(target);
    if (lock.lock(folder) == engine::FolderLock::Result::InUse)
        throw ToolFailure("the data folder " + folder
            + " is in use by another jubilora: quit the game first; "
              "nothing was written");
    ArchiveFile archive = openPlayerFile();
    // The ranges describe the player's profile, so a promotion file is not tested against them.
    if (archive.key.kind == ArchiveFile::Kind::Save)
        checkRange(path, value);
    // Fresh records as a pattern for the fields of a save; a promotion file has no such pattern
    // and passes null.
    engine::Dictionary* templates = archive.key.kind == ArchiveFile::Kind::Save ? freshRecords() : nullptr;
    // Changes the opened tree in memory and returns the old value as text. The file on disk is
    // untouched until the write two steps below.
    std::string old = TreePath::set(archive.tree.get(), path, value, templates);
    auto* tree = engine::refCast<engine::Dictionary>(RecordTree::toArchivable(archive.tree.get()));
    std::string backup = ArchiveFile::write(tree, archive.key.text, target);
    // The new value is read back from the tree, so the message shows what was stored and not what
    // was typed.
    out << "set " << path << " from " << old << " to " << TreePath::describe(TreePath::find(archive.tree.get(), path))
        << " in " << target << "\n";
    // An empty name means that no earlier file was kept, so there is nothing to tell.
    if (!backup.empty())
        out << "the file as it was is kept as " << backup << "; the game's own backup "
            << quenvale::QVKeyedArchiver::backupPath(target) << " is left as it was\n";
}

void SaveCommand::check(std::ostream& out) const
{
    // Stands outside the try block, so that a file that cannot be read is reported plainly,
    // without the advice below about moving it aside.
    ArchiveFile::checkReadable(file);
    ArchiveFile archive;
    try {
        archive = ArchiveFile::open(file, key);
    } catch (const ToolFailure& failure) {
        // The original reason stays in front, followed by the steps the game would take, from the
        // .unreadable copy to the backup or a fresh start.
        throw ToolFailure(std::string(failure.what()) + "; the game would move it aside as " + file +
                          ".unreadable and load the backup " + quenvale::QVKeyedArchiver::backupPath(file) +
                          " if that reads, else start afresh");
    }
    out << file << " opens with " << archive.key.name << ": a " << ArchiveFile::kindName(archive.key.kind) << "\n";
    out << "entries:";
    // Lists the top-level entries and marks those that hold record fields. For a configuration
    // archive the report ends with this list.
    for (const engine::Dictionary::Element& element : *archive.tree)
        out << " " << element.textKey << (RecordTree::recordFields(element.value.get()) ? " (record)" : "");
    out << "\n";
    if (archive.key.kind == ArchiveFile::Kind::Save)
        checkSave(out, archive);
    else if (archive.key.kind == ArchiveFile::Kind::Promotion)
        checkPromotion(out, archive);
}

// The parameter hides the member of the same name: file is the opened archive here, and its path
// is the one used for the backup.
void SaveCommand::checkSave(std::ostream& out, const ArchiveFile& file)
{
    engine::Dictionary* tree = file.tree.get();
    std::string missing = missingForLoad(tree);
    if (missing.empty()) {
        out << "the game would go on with this profile\n";
        describeProfile(out, tree);
        return;
    }
    std::string backup = quenvale::QVKeyedArchiver::backupPath(file.path);
    out << "the game would not load it: it lacks " << missing << "; it would move it aside as " << file.path
        << ".unreadable and ";
    // Read with the build's save key, even when the file itself was opened with a key given by
    // --key.
    engine::Dictionary* kept = quenvale::QVKeyedArchiver::unarchiveFromFile(
        engine::String::create(buildsettings::kSaveKey), engine::String::create(backup));
    // The backup has to open and also pass the same test as the file; one that lacks a record or
    // the balance counts as not usable.
    if (kept && missingForLoad(kept).empty()) {
        out << "go on with the backup beside it, " << backup << "\n";
        describeProfile(out, kept);
    } else {
        out << "start a fresh profile (no readable backup " << backup << ")\n";
        // With no entries to load, the description shows the initial values and reports neither
        // missing fields nor values out of range.
        describeProfile(out, engine::Dictionary::create());
    }
}

// The game's rule for a save it will load: every record there, and the balance in its
// profile; the records, the parts it lacks otherwise.
std::string SaveCommand::missingForLoad(engine::Dictionary* tree)
{
    // An empty text means that the save would load. Without iapInfo and the balance it reads: the
    // iapInfo record, the balance (gameUser.CoinsCount).
    std::string missing;
    for (const char* key : kRecordKeys) {
        // An entry under the right key that is not a coder counts as missing, just like an absent
        // one.
        if (!engine::refCast<quenvale::QVCoder>(tree->objectForKey(key)))
            missing += std::string(missing.empty() ? "" : ", ") + "the " + key + " record";
    }
    auto* user = engine::refCast<quenvale::QVCoder>(tree->objectForKey("gameUser"));
    // Asked only when the profile record is there, so that a missing gameUser is not reported
    // twice.
    if (user && !engine::refCast<quenvale::QVNumber>(user->getEncodeDic()->objectForKey("CoinsCount")))
        missing += std::string(missing.empty() ? "" : ", ") + "the balance (gameUser.CoinsCount)";
    return missing;
}

// Prints the values as the game's classes hold them after loading, then the findings from the
// stored tree. The two can differ where a field is absent, since the class then supplies the
// value.
void SaveCommand::describeProfile(std::ostream& out, engine::Dictionary* tree)
{
    engine::RefPtr<GameUser> user(loaded<GameUser>(tree, "gameUser"));
    engine::RefPtr<AppInfo> app(loaded<AppInfo>(tree, "appInfo"));
    engine::RefPtr<AppSetting> settings(loaded<AppSetting>(tree, "appSetting"));
    engine::RefPtr<IAPInfo> purchases(loaded<IAPInfo>(tree, "iapInfo"));
    out << "coins " << user->getCoinsCount() << ", odds modifier " << user->getRateModify()
        << ", rescue round " << (user->getSaved() ? "used" : "still due at 19 coins or fewer")
        << ", lifetime bet " << user->getTotalBet() << " and won " << user->getTotalBonus() << "\n";
    // The stored step runs from 0 to 6 and is shown as day 1 to 7.
    out << "daily bonus day " << user->getDailyRewardStep() + 1 << " next, reward videos left today "
        << user->getVideoAvailableCount() << ", bought coins " << yesNo(user->getRecharged()) << ", adverts removed "
        << yesNo(app->getDidRemoveAd()) << ", purchases kept "
        << (purchases->getPurchasedProducts() ? purchases->getPurchasedProducts()->count() : 0) << "\n";
    out << "tutorial due " << yesNo(app->getShouldGuide()) << ", rated " << yesNo(app->getDidRate()) << ", music "
        << yesNo(settings->getIsBackgroundSoundOn()) << ", sound " << yesNo(settings->getIsEffectSoundOn())
        << ", reminders " << yesNo(settings->getIsLocalNotificationOn()) << "\n";
    // A modifier above the cap is also listed by valuesOutOfRange further down; this line adds
    // what it means for the next round.
    if (user->getRateModify() > economy::kRateModifyCap)
        out << "the odds modifier is above " << economy::kRateModifyCap
            << ": the game reads it as it is, and draws the next round with it before the profile caps it\n";
    if (user->getCoinsCount() < 0)
        out << "the balance is below zero: no bet can be placed until coins are added\n";
    for (const std::string& outside : valuesOutOfRange(tree))
        out << "not a state the game reaches: " << outside << "\n";
    // The fresh records are built just for this comparison and do not alter the tree.
    listMissingKeys(out, tree, freshRecords());
}

void SaveCommand::checkPromotion(std::ostream& out, const ArchiveFile& file)
{
    engine::Dictionary* tree = file.tree.get();
    // Takes an array or a dictionary and counts the elements that are records. A missing list or
    // another kind of value gives 0, so an incomplete file can still be described.
    auto countRecords = [](engine::Ref* value) {
        size_t records = 0;
        if (auto* array = engine::refCast<engine::Array>(value)) {
            for (const auto& element : *array)
                records += RecordTree::recordFields(element.get()) ? 1 : 0;
        } else if (auto* dictionary = engine::refCast<engine::Dictionary>(value)) {
            for (const auto& element : *dictionary)
                records += RecordTree::recordFields(element.value.get()) ? 1 : 0;
        }
        return records;
    };
    // Counted whole, without the record test, since its elements need not be records.
    auto* rewarded = engine::refCast<engine::Array>(tree->objectForKey("rewardedUnitIDs"));
    out << "the kit would keep " << countRecords(tree->objectForKey("featureUnitList")) << " featured games, "
        << countRecords(tree->objectForKey("wallUnitList")) << " point-wall offers and "
        << countRecords(tree->objectForKey("clickedUnits")) << " clicked games awaiting an install check; "
        << (rewarded ? rewarded->count() : 0) << " games already rewarded\n";
    // Tells only whether a date record is stored, not which date; an entry of another kind is
    // shown as never.
    out << "list last updated: " << (RecordTree::recordFields(tree->objectForKey("updateFeatureListDate")) ? "yes" : "never")
        << ", feature alert last shown: "
        << (RecordTree::recordFields(tree->objectForKey("showFeatureAlertDate")) ? "yes" : "never") << "\n";
}
