#include "SaveCommand.h"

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
#include "formats/QVCoder.h"
#include "formats/QVKeyedArchiver.h"
#include "formats/QVNumber.h"

namespace {

constexpr const char* kRecordKeys[] = {"appInfo", "appSetting", "gameUser", "iapInfo"};

// A fresh record of each of the save file's kinds, encoded: the fields and kinds of value
// the game writes.
engine::Dictionary* freshRecords()
{
    engine::Dictionary* records = engine::Dictionary::create();
    quenvale::QVCoding* fresh[] = {AppInfo::create(), AppSetting::create(), GameUser::create(), IAPInfo::create()};
    for (size_t i = 0; i < 4; ++i) {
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
        if (!stored || !template_)
            continue;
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

void SaveCommand::add(CLI::App& app)
{
    command = app.add_subcommand("save", "A player's save file (userdata.bin) or the promotion kit's file (qvadkitdata.bin)");
    command->require_subcommand(1);
    command->add_option("--key", key, "The archive's key text, instead of the build's keys");
    showCommand = command->add_subcommand("show", "Print the records as JSON");
    showCommand->add_option("FILE", file, "The file")->required();
    setCommand = command->add_subcommand("set", "Write a copy with one field changed (gameUser.CoinsCount 5000)");
    setCommand->add_option("FILE", file, "The file")->required();
    setCommand->add_option("PATH", path, "The field: record and key joined with dots")->required();
    setCommand->add_option("VALUE", value, "The new value, of the kind the field holds")->required();
    setCommand->add_option("--out", outFile, "Where to write the changed file (default: FILE itself, replaced whole)");
    checkCommand = command->add_subcommand("check", "Whether it opens, its records, and what the game would do with it");
    checkCommand->add_option("FILE", file, "The file")->required();
    for (CLI::App* sub : {showCommand, setCommand, checkCommand})
        sub->add_option("--key", key, "The archive's key text, instead of the build's keys");
}

bool SaveCommand::chosen() const
{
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

void SaveCommand::show(std::ostream& out) const
{
    ArchiveFile archive = ArchiveFile::open(file, key);
    nlohmann::ordered_json json = {{"file", file},
                                   {"kind", ArchiveFile::kindName(archive.key.kind)},
                                   {"key", archive.key.name},
                                   {"records", RecordTree::toJson(archive.tree.get())}};
    out << RecordTree::dump(json, 2) << "\n";
}

void SaveCommand::set(std::ostream& out) const
{
    ArchiveFile archive = ArchiveFile::open(file, key);
    engine::Dictionary* templates = archive.key.kind == ArchiveFile::Kind::Save ? freshRecords() : nullptr;
    std::string old = TreePath::set(archive.tree.get(), path, value, templates);
    std::string target = outFile.empty() ? file : outFile;
    auto* tree = engine::refCast<engine::Dictionary>(RecordTree::toArchivable(archive.tree.get()));
    ArchiveFile::write(tree, archive.key.text, target);
    out << "set " << path << " from " << old << " to " << TreePath::describe(TreePath::find(archive.tree.get(), path))
        << " in " << target << "\n";
    if (target == file)
        out << "the file as it was is kept as " << quenvale::QVKeyedArchiver::backupPath(target) << "\n";
}

void SaveCommand::check(std::ostream& out) const
{
    ArchiveFile archive;
    try {
        archive = ArchiveFile::open(file, key);
    } catch (const ToolFailure& failure) {
        throw ToolFailure(std::string(failure.what()) + "; the game would move it aside as " + file +
                          ".unreadable and load the backup " + quenvale::QVKeyedArchiver::backupPath(file) +
                          " if that reads, else start afresh");
    }
    out << file << " opens with " << archive.key.name << ": a " << ArchiveFile::kindName(archive.key.kind) << "\n";
    out << "entries:";
    for (const engine::Dictionary::Element& element : *archive.tree)
        out << " " << element.textKey << (RecordTree::recordFields(element.value.get()) ? " (record)" : "");
    out << "\n";
    if (archive.key.kind == ArchiveFile::Kind::Save)
        checkSave(out, archive);
    else if (archive.key.kind == ArchiveFile::Kind::Promotion)
        checkPromotion(out, archive);
}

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
    engine::Dictionary* kept = quenvale::QVKeyedArchiver::unarchiveFromFile(
        engine::String::create(buildsettings::kSaveKey), engine::String::create(backup));
    if (kept && missingForLoad(kept).empty()) {
        out << "go on with the backup beside it, " << backup << "\n";
        describeProfile(out, kept);
    } else {
        out << "start a fresh profile (no readable backup " << backup << ")\n";
        describeProfile(out, engine::Dictionary::create());
    }
}

// The game's rule for a save it will load: every record there, and the balance in its
// profile; the records, the parts it lacks otherwise.
std::string SaveCommand::missingForLoad(engine::Dictionary* tree)
{
    std::string missing;
    for (const char* key : kRecordKeys) {
        if (!engine::refCast<quenvale::QVCoder>(tree->objectForKey(key)))
            missing += std::string(missing.empty() ? "" : ", ") + "the " + key + " record";
    }
    auto* user = engine::refCast<quenvale::QVCoder>(tree->objectForKey("gameUser"));
    if (user && !engine::refCast<quenvale::QVNumber>(user->getEncodeDic()->objectForKey("CoinsCount")))
        missing += std::string(missing.empty() ? "" : ", ") + "the balance (gameUser.CoinsCount)";
    return missing;
}

void SaveCommand::describeProfile(std::ostream& out, engine::Dictionary* tree)
{
    engine::RefPtr<GameUser> user(loaded<GameUser>(tree, "gameUser"));
    engine::RefPtr<AppInfo> app(loaded<AppInfo>(tree, "appInfo"));
    engine::RefPtr<AppSetting> settings(loaded<AppSetting>(tree, "appSetting"));
    engine::RefPtr<IAPInfo> purchases(loaded<IAPInfo>(tree, "iapInfo"));
    out << "coins " << user->getCoinsCount() << ", odds modifier " << user->getRateModify()
        << ", rescue round " << (user->getSaved() ? "used" : "still due at 19 coins or fewer")
        << ", lifetime bet " << user->getTotalBet() << " and won " << user->getTotalBonus() << "\n";
    out << "daily bonus day " << user->getDailyRewardStep() + 1 << " next, reward videos left today "
        << user->getVideoAvailableCount() << ", bought coins " << yesNo(user->getRecharged()) << ", adverts removed "
        << yesNo(app->getDidRemoveAd()) << ", purchases kept "
        << (purchases->getPurchasedProducts() ? purchases->getPurchasedProducts()->count() : 0) << "\n";
    out << "tutorial due " << yesNo(app->getShouldGuide()) << ", rated " << yesNo(app->getDidRate()) << ", music "
        << yesNo(settings->getIsBackgroundSoundOn()) << ", sound " << yesNo(settings->getIsEffectSoundOn())
        << ", reminders " << yesNo(settings->getIsLocalNotificationOn()) << "\n";
    if (user->getRateModify() > economy::kRateModifyCap)
        out << "the odds modifier is above " << economy::kRateModifyCap
            << ": the game reads it as it is, and draws the next round with it before the profile caps it\n";
    if (user->getCoinsCount() < 0)
        out << "the balance is below zero: no bet can be placed until coins are added\n";
    listMissingKeys(out, tree, freshRecords());
}

void SaveCommand::checkPromotion(std::ostream& out, const ArchiveFile& file)
{
    engine::Dictionary* tree = file.tree.get();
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
    auto* rewarded = engine::refCast<engine::Array>(tree->objectForKey("rewardedUnitIDs"));
    out << "the kit would keep " << countRecords(tree->objectForKey("featureUnitList")) << " featured games, "
        << countRecords(tree->objectForKey("wallUnitList")) << " point-wall offers and "
        << countRecords(tree->objectForKey("clickedUnits")) << " clicked games awaiting an install check; "
        << (rewarded ? rewarded->count() : 0) << " games already rewarded\n";
    out << "list last updated: " << (RecordTree::recordFields(tree->objectForKey("updateFeatureListDate")) ? "yes" : "never")
        << ", feature alert last shown: "
        << (RecordTree::recordFields(tree->objectForKey("showFeatureAlertDate")) ? "yes" : "never") << "\n";
}
