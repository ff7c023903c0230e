// QVAdKitHelper: the cross-promotion kit's manager. It keeps the list of promoted games
// (downloaded at most once a day), decides whether and which game the promotion alert
// shows, remembers which games the player went to install, pays each installed one once,
// and keeps all of it in its own enciphered file "qvadkitdata.bin".
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "promo/QVAdRequestManagerDelegate.h"
#include "promo/QVAdUnit.h"

namespace engine {
class Array;
class Dictionary;
class Node;
}

namespace quenvale {

class QVAdAlertDisplay;
class QVAdDate;
class QVAdRequestManager;

class QVAdKitHelper : public engine::Ref, public QVAdRequestManagerDelegate {
public:
    /// Made (and the file read) on first use.
    static QVAdKitHelper* sharedAdKitHelper();
    /// Drops the manager without saving (a save already queued is finished); the next use
    /// reads the file again (tests).
    static void purgeSharedAdKitHelper();
    ~QVAdKitHelper() override;

    /// 3: the Android list.
    static int getPlatform() { return 3; }
    static bool getShouldReward();
    /// 0 never, 1 whenever asked, 2 at most hourly, 3 at most daily.
    int getFeatureAlertDisplayRate() const { return displayRate; }

    /// Downloads the list when it is missing or a day old.
    void prepareFeatureGames();
    /// Shows the next promoted game (one that pays, with reward) in node; false when the
    /// display rules or the list leave nothing to show.
    bool showFeatureAlert(QVAdAlertDisplay* alert, engine::Node* node, bool reward = false);
    /// The player went to install unit's app: remember it to pay once it is installed.
    void clickedToInstallAdUnit(QVAdType type, QVAdUnit* unit);
    bool isGetReward(const QVAdUnit* unit) const;
    bool hasRewardFeatureAds() const;
    /// Pays the clicked games that are now installed; the coins file records them as paid
    /// together with their coins, so a kit file that rolls back never pays them again.
    void check();
    static void checkReward();
    /// Queues the whole file to be written off the main thread, keeping the file it
    /// replaces as "qvadkitdata.bin.bak".
    void save();
    /// Keeps a downloaded icon at file (a path under the kit's folder), written off the
    /// main thread; whoever downloaded it shows it from memory meanwhile.
    static void cacheIcon(const std::string& file, const std::vector<char>& bytes);
    /// Blocks until the last queued save is on disk; false when it could not be written.
    bool waitUntilSaved();
    static void saveAdKitData();

    void didLoadFeatureListFailed(const std::string& error) override;
    void didLoadFeatureList(engine::Array* units) override;
    void didLoadWallListFailed(const std::string& error) override;
    void didLoadWallList(engine::Array* units) override;

    engine::Dictionary* getClickedUnits() const { return clickedUnits.get(); }
    engine::Array* getRewardedUnitIDs() const { return rewardedUnitIDs.get(); }
    engine::Array* getFeatureUnitList() const { return featureUnitList.get(); }
    int getFeatureGameIndex() const { return featureGameIndex; }
    QVAdDate* getUpdateFeatureListDate() const { return updateFeatureListDate.get(); }
    QVAdDate* getShowFeatureAlertDate() const { return showFeatureAlertDate.get(); }

private:
    QVAdKitHelper();

    void readOnlineParameters();
    void load();
    bool displayRateAllows() const;
    /// Marks the clicked units that are now installed as rewarded and drops them from the
    /// clicked ones; returns those that pay.
    engine::Array* recordInstalledUnits();
    /// The position of the unit to show (kept in chosen), dropping own, installed and
    /// rewarded units met on the way; -1 when there is none.
    int chooseFeatureUnit(bool reward, engine::RefPtr<QVAdUnit>& chosen);

    int displayRate = 1;
    engine::RefPtr<engine::Dictionary> clickedUnits;
    engine::RefPtr<engine::Array> rewardedUnitIDs;
    engine::RefPtr<engine::Array> featureUnitList;
    engine::RefPtr<engine::Array> wallUnitList;
    engine::RefPtr<QVAdDate> updateFeatureListDate;
    engine::RefPtr<QVAdDate> showFeatureAlertDate;
    int featureGameIndex = 0;
    engine::RefPtr<QVAdRequestManager> requestManager;
    engine::BackgroundFileWriter::Ticket lastSave;
};

} // namespace quenvale
