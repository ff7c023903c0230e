/*
 * Picks promoted games for the alert, remembers those the player went to install and hands
 * installed ones over for payment. One shared instance loads its records when it is made and works
 * on them in memory; they reach the disk only through save. A downloaded list enters by
 * didLoadFeatureList and is what showFeatureAlert chooses from, while a clicked unit waits under
 * its app id until check finds the app installed. Payment comes before this kit's own save, so
 * check saves from the payment's callback.
 */
#include "promo/QVAdKitHelper.h"

#include <memory>
#include <vector>

#include "config/BuildSettings.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "formats/QVCoder.h"
#include "formats/QVKeyedArchiver.h"
#include "formats/QVNumber.h"
#include "platform/QVUmengHelper.h"
#include "promo/QVAdAlertDisplay.h"
#include "promo/QVAdDate.h"
#include "promo/QVAdKitConstants.h"
#include "promo/QVAdRequestManager.h"
#include "promo/QVPointWallHandler.h"

namespace quenvale {

namespace {

constexpr const char* kAdKitDataFile = "qvadkitdata.bin";
constexpr int32_t kListLifetime = 86400;
// The gaps are tested with a strict greater-than, so the hourly rate allows an alert again at 3600
// seconds, not at 3599.
constexpr int32_t kHourlyGap = 3599;
constexpr int32_t kDailyGap = 86399;

QVAdKitHelper* sharedHelper = nullptr;
// Lives outside the instance, so a purge leaves it as it was last read.
bool shouldReward = true;

std::string dataFilePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kAdKitDataFile;
}

// A file without the rewarded games would pay every one of them again: it is as
// unreadable as a damaged one.
bool holdsKitRecords(engine::Dictionary* stored)
{
    // Only presence and type are tested, so empty collections pass and the file of a player who
    // has clicked nothing stays readable.
    return engine::refCast<engine::Array>(stored->objectForKey("rewardedUnitIDs")) &&
           engine::refCast<engine::Dictionary>(stored->objectForKey("clickedUnits")) &&
           engine::refCast<QVNumber>(stored->objectForKey("featureGameIndex"));
}

std::string englishName(const QVAdUnit* unit)
{
    return unit->getAppNameEn() ? unit->getAppNameEn()->getString() : std::string();
}

void sendEvent(QVAdType type, const QVAdUnit* unit, const char* suffix)
{
    // Every type but the featured one is counted as point wall; a unit without an English name
    // sends the bare suffix.
    QVUmengHelper::event(type != QVAdTypeFeatured ? "QVAdKitPointWall" : "QVAdKitFeatured",
        englishName(unit) + suffix);
}

QVAdUnit* unitFromCoder(engine::Ref* value)
{
    auto* coder = engine::refCast<QVCoder>(value);
    if (!coder)
        return nullptr;
    QVAdUnit* unit = QVAdUnit::create();
    unit->initWithCoder(coder);
    return unit;
}

/// The coded records of a stored list as units; anything else in it is dropped.
engine::Array* unitsFromArray(engine::Ref* value)
{
    engine::Array* units = engine::Array::create();
    // A missing list gives an empty array, so callers can count the result without a null test.
    if (auto* stored = engine::refCast<engine::Array>(value)) {
        for (const engine::RefPtr<engine::Ref>& element : *stored) {
            if (QVAdUnit* unit = unitFromCoder(element.get()))
                units->addObject(unit);
        }
    }
    return units;
}

QVAdDate* dateFromCoder(engine::Ref* value)
{
    auto* coder = engine::refCast<QVCoder>(value);
    if (!coder)
        return nullptr;
    QVAdDate* date = QVAdDate::create();
    date->initWithCoder(coder);
    return date;
}

int64_t secondsSince(const QVAdDate* date)
{
    // Callers test for null first: a null date would give the whole time since 1970 as its age.
    return QVAdDate::create()->secondsSinceDate(date);
}

} // namespace

QVAdKitHelper* QVAdKitHelper::sharedAdKitHelper()
{
    if (!sharedHelper)
        sharedHelper = new QVAdKitHelper();
    return sharedHelper;
}

void QVAdKitHelper::purgeSharedAdKitHelper()
{
    if (sharedHelper) {
        // The queued write is finished before the instance goes, so the next one does not load
        // while that write is still under way.
        sharedHelper->waitUntilSaved();
        sharedHelper->release();
    }
    sharedHelper = nullptr;
}

bool QVAdKitHelper::getShouldReward() { return shouldReward; }

QVAdKitHelper::QVAdKitHelper()
{
    readOnlineParameters();
    load();
}

QVAdKitHelper::~QVAdKitHelper()
{
    // The manager may outlive us while a download runs: it must not call back.
    if (requestManager)
        requestManager->setDelegate(nullptr);
}

void QVAdKitHelper::readOnlineParameters()
{
    std::string rate = QVUmengHelper::getConfigParams("QVAdKitFeatureAlertDisplay");
    constexpr const char* rates[] = {"0", "1", "2", "3"};
    // A value other than "0" to "3" matches nothing and leaves displayRate at its default of 1.
    for (int i = 0; i < 4; ++i) {
        if (rate == rates[i])
            displayRate = i;
    }
    std::string reward = QVUmengHelper::getConfigParams("QVAdKitShouldReward");
    if (!reward.empty())
        shouldReward = reward != "0";
}

void QVAdKitHelper::load()
{
    // Both start empty, so a first run or an unreadable file still leaves collections that the
    // other methods can use.
    clickedUnits.reset(engine::Dictionary::create());
    rewardedUnitIDs.reset(engine::Array::create());
    engine::Dictionary* stored =
        QVKeyedArchiver::unarchiveFromFileOrBackup(buildsettings::kAdKitKey, dataFilePath(), holdsKitRecords);
    if (!stored) {
        featureUnitList.reset(engine::Array::create());
        wallUnitList.reset(engine::Array::create());
        return;
    }
    if (auto* clicked = engine::refCast<engine::Dictionary>(stored->objectForKey("clickedUnits"))) {
        for (const engine::Dictionary::Element& element : *clicked) {
            // The archive holds coders, so each record is rebuilt as a unit and filed again under
            // its app id.
            if (QVAdUnit* unit = unitFromCoder(element.value.get()))
                clickedUnits->setObject(unit, element.textKey);
        }
    }
    if (auto* rewarded = engine::refCast<engine::Array>(stored->objectForKey("rewardedUnitIDs")))
        rewardedUnitIDs.reset(engine::Array::createWithArray(rewarded));
    featureUnitList.reset(unitsFromArray(stored->objectForKey("featureUnitList")));
    wallUnitList.reset(unitsFromArray(stored->objectForKey("wallUnitList")));
    // A missing date stays null, which prepareFeatureGames takes as due for a download and
    // displayRateAllows as no earlier alert.
    updateFeatureListDate.reset(dateFromCoder(stored->objectForKey("updateFeatureListDate")));
    showFeatureAlertDate.reset(dateFromCoder(stored->objectForKey("showFeatureAlertDate")));
    if (auto* index = engine::refCast<QVNumber>(stored->objectForKey("featureGameIndex")))
        featureGameIndex = index->intValue();
}

void QVAdKitHelper::prepareFeatureGames()
{
    // The date alone decides: at 86399 seconds the list is kept, at 86400 it is fetched again. An
    // empty list that arrived within the day is not asked for again.
    if (updateFeatureListDate && secondsSince(updateFeatureListDate.get()) < kListLifetime)
        return;
    if (!requestManager) {
        requestManager.reset(QVAdRequestManager::create());
        requestManager->setDelegate(this);
    }
    requestManager->loadFeatureList();
}

bool QVAdKitHelper::displayRateAllows() const
{
    if (displayRate == 0)
        return false;
    // Rates 2 and 3 measure from the last alert; without one there is nothing to wait for.
    if ((displayRate == 2 || displayRate == 3) && showFeatureAlertDate) {
        int32_t gap = displayRate == 2 ? kHourlyGap : kDailyGap;
        return secondsSince(showFeatureAlertDate.get()) > gap;
    }
    return true;
}

int QVAdKitHelper::chooseFeatureUnit(bool reward, engine::RefPtr<QVAdUnit>& chosenUnit)
{
    // Drops shorten the list and a stored index may lie beyond it, so a position out of range goes
    // back to the front.
    if (featureGameIndex < 0 || static_cast<size_t>(featureGameIndex) >= featureUnitList->count())
        featureGameIndex = 0;
    int chosen = -1;
    std::vector<engine::RefPtr<engine::Ref>> dropped;
    for (size_t i = static_cast<size_t>(featureGameIndex); i < featureUnitList->count(); ++i) {
        auto* unit = engine::refCast<QVAdUnit>(featureUnitList->objectAtIndex(i));
        // Skipped but not dropped: a unit that pays nothing can still be shown by a call without
        // reward.
        if (!unit || (reward && unit->getPoints() <= 0))
            continue;
        bool ownGame = unit->getAppID() && unit->getAppID()->getString() == kAppID;
        if (ownGame || unit->isInstalled() || isGetReward(unit)) {
            // Removing here would shift the positions the loop is still reading, so the units are
            // held and removed after it.
            dropped.emplace_back(unit);
            continue;
        }
        chosen = static_cast<int>(i);
        chosenUnit.reset(unit);
        break;
    }
    // With units A, B, C, D and index 1, an installed B is dropped and C chosen at 2. The list
    // becomes A, C, D and the caller's next index 3, which wraps to 0.
    for (const engine::RefPtr<engine::Ref>& unit : dropped)
        featureUnitList->removeObject(unit.get());
    return chosen;
}

bool QVAdKitHelper::showFeatureAlert(QVAdAlertDisplay* alert, engine::Node* node, bool reward)
{
    if (!alert || !node || (reward && !shouldReward))
        return false;
    // The answer comes later, so this call shows nothing and a later one finds the list.
    if (featureUnitList->count() == 0) {
        prepareFeatureGames();
        return false;
    }
    if (!displayRateAllows())
        return false;
    engine::RefPtr<QVAdUnit> unit;
    int chosen = chooseFeatureUnit(reward, unit);
    if (chosen < 0) {
        // The search ran only from the index to the end; starting at 0 lets the next call reach
        // the units before it.
        featureGameIndex = 0;
        return false;
    }
    // The index is the unit's position before the units dropped on the way were removed,
    // so after a drop the rotation starts again from the front a little early.
    featureGameIndex = chosen + 1;
    sendEvent(QVAdTypeFeatured, unit.get(), "_Display");
    showFeatureAlertDate.reset(QVAdDate::create());
    alert->reload(unit.get());
    alert->showInNode(node);
    return true;
}

void QVAdKitHelper::clickedToInstallAdUnit(QVAdType type, QVAdUnit* unit)
{
    if (!unit)
        return;
    sendEvent(type, unit, "_Click");
    if (!unit->getAppID())
        return;
    const std::string& appId = unit->getAppID()->getString();
    // A second click on the same app refreshes what it will pay but keeps the first unit and its
    // ad type, which later selects the install event.
    if (auto* stored = engine::refCast<QVAdUnit>(clickedUnits->objectForKey(appId))) {
        stored->setPrice(unit->getPrice());
        stored->setPoints(unit->getPoints());
        return;
    }
    unit->setAdType(type);
    clickedUnits->setObject(unit, appId);
}

bool QVAdKitHelper::isGetReward(const QVAdUnit* unit) const
{
    if (!unit || !unit->getAppID())
        return false;
    // Two records are asked: the game user's, saved with the coins, and this kit's own list.
    // Either is enough, so losing the kit's file does not make a paid game payable again.
    if (DataSource::sharedDataSource()->getGameUser()->isInstallRewardPaid(unit->getAppID()->getString()))
        return true;
    for (const engine::RefPtr<engine::Ref>& element : *rewardedUnitIDs) {
        auto* appId = engine::refCast<engine::String>(element.get());
        if (appId && appId->isEqual(unit->getAppID()))
            return true;
    }
    return false;
}

// True does not promise an alert: the display rate and whether the app is installed are tested
// only by showFeatureAlert.
bool QVAdKitHelper::hasRewardFeatureAds() const
{
    if (!shouldReward)
        return false;
    for (const engine::RefPtr<engine::Ref>& element : *featureUnitList) {
        auto* unit = engine::refCast<QVAdUnit>(element.get());
        if (unit && unit->getPoints() > 0 && !isGetReward(unit))
            return true;
    }
    return false;
}

void QVAdKitHelper::check()
{
    if (!clickedUnits || clickedUnits->count() == 0)
        return;
    engine::Array* payList = recordInstalledUnits();
    if (payList->count() == 0)
        return;
    // The coins file records these games as paid in the save that holds their coins, so the
    // two roll back only together, whatever happens to this kit's own file; that file says
    // they were paid only once the coins are on the disk.
    engine::RefPtr<QVAdKitHelper> kit(this);
    // The callback holds its own reference, so the helper outlives a purge. A helper that is no
    // longer the shared one skips the save, which keeps its old records from replacing those of a
    // newer instance.
    QVPointWallHandler::didRecievePoint(payList, QVAdPlatformQVAdKit, [kit] {
        if (kit.get() == sharedHelper)
            kit->save();
    });
}

engine::Array* QVAdKitHelper::recordInstalledUnits()
{
    engine::Array* payList = engine::Array::create();
    std::vector<std::string> droppedIds;
    for (const engine::Dictionary::Element& element : *clickedUnits) {
        auto* unit = engine::refCast<QVAdUnit>(element.value.get());
        // Already paid, perhaps according to the coins file alone: the click is forgotten without
        // a second payment.
        if (!unit || isGetReward(unit)) {
            droppedIds.push_back(element.textKey);
            continue;
        }
        // Not installed yet, so the click stays for a later check.
        if (!unit->isInstalled())
            continue;
        droppedIds.push_back(element.textKey);
        // A unit without points is recorded as rewarded too, which takes it out of later alerts,
        // but it is not handed over for coins.
        if (unit->getPoints() > 0)
            payList->addObject(unit);
        rewardedUnitIDs->addObject(engine::String::create(element.textKey));
        sendEvent(unit->getAdType(), unit, "_Install");
    }
    // The keys were collected first because removing entries during the walk would disturb it.
    for (const std::string& appId : droppedIds)
        clickedUnits->removeObjectForKey(appId);
    return payList;
}

void QVAdKitHelper::checkReward()
{
    if (sharedHelper)
        sharedHelper->check();
}

void QVAdKitHelper::save()
{
    engine::Dictionary* data = engine::Dictionary::create();
    // The keys must match those load reads; without the clicked units, rewarded ids or index,
    // holdsKitRecords refuses the file.
    data->setObject(clickedUnits.get(), "clickedUnits");
    data->setObject(rewardedUnitIDs.get(), "rewardedUnitIDs");
    data->setObject(featureUnitList.get(), "featureUnitList");
    data->setObject(wallUnitList.get(), "wallUnitList");
    data->setObject(updateFeatureListDate.get(), "updateFeatureListDate");
    data->setObject(showFeatureAlertDate.get(), "showFeatureAlertDate");
    data->setObject(QVNumber::create(static_cast<int32_t>(featureGameIndex)), "featureGameIndex");
    // The newest ticket replaces the one before, so waitUntilSaved waits for the latest save.
    lastSave = QVKeyedArchiver::archiveDictionaryInBackground(data, buildsettings::kAdKitKey, dataFilePath());
}

void QVAdKitHelper::cacheIcon(const std::string& file, const std::vector<char>& bytes)
{
    if (file.empty())
        return;
    // For "kit/icons/a.png" this makes "kit/icons" before the write is queued.
    engine::FileUtils::getInstance()->createDirectory(file.substr(0, file.find_last_of('/')));
    // The write runs after the caller's vector may be gone, so it shares this copy of the bytes.
    auto contents = std::make_shared<const std::string>(bytes.begin(), bytes.end());
    engine::BackgroundFileWriter::getInstance()->write(
        file, [contents] { return *contents; }, "",
        [file](bool written) {
            if (!written)
                engine::log("QVAdKitHelper: cannot cache the icon at %s", file.c_str());
        });
}

bool QVAdKitHelper::waitUntilSaved()
{
    // Ticket number 0 gives false at once, without waiting.
    return lastSave.number != 0 && engine::BackgroundFileWriter::getInstance()->waitUntilWritten(lastSave);
}

void QVAdKitHelper::saveAdKitData()
{
    if (sharedHelper)
        sharedHelper->save();
}

void QVAdKitHelper::didLoadFeatureList(engine::Array* units)
{
    // A copy of its own, because chooseFeatureUnit removes units from it.
    featureUnitList.reset(units ? engine::Array::createWithArray(units) : engine::Array::create());
    updateFeatureListDate.reset(QVAdDate::create());
    featureGameIndex = 0;
}

// A failure leaves the list and its date as they were, so the next prepareFeatureGames asks again.
void QVAdKitHelper::didLoadFeatureListFailed(const std::string&) {}
void QVAdKitHelper::didLoadWallListFailed(const std::string&) {}
void QVAdKitHelper::didLoadWallList(engine::Array*) {}

} // namespace quenvale
