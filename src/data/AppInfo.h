// AppInfo: app-level state kept in the save file: the version that last wrote it, the
// rating flow, the removed adverts and the first-launch steps.
#pragma once

#include <cstdint>
#include <string>

#include "formats/QVCoding.h"

class AppInfo : public quenvale::QVCoding {
public:
    /// Autoreleased, with the values of a first launch.
    static AppInfo* create();

    /// A stored file without a key reads it as: version "1.0.0", rate interval 5,
    /// every flag false (so an old file never replays the first launch).
    void encodeWithCoder(quenvale::QVCoder* coder) override;
    void initWithCoder(quenvale::QVCoder* coder) override;

    const std::string& getLocalAppVersion() const { return localAppVersion; }
    /// Stores the running app's version when it differs; true when it did.
    bool updateVersion();
    /// The platform's version and name texts.
    static std::string currentAppVersion();
    static std::string appName();

    bool getDidRate() const { return didRate; }
    void setDidRate(bool value) { didRate = value; }
    /// The player pressed Rate: the first time, the rating reward the prompt promises is
    /// owed (paid once when the game next comes to the foreground). Saves.
    void markRated();
    /// The rate prompt comes when getPlayGameTimes() is a multiple of this; at most 20.
    int32_t getShowRatePlayTimes() const { return showRatePlayTimes; }
    void setShowRatePlayTimes(int32_t value);
    int32_t getPlayGameTimes() const { return playGameTimes; }
    void setPlayGameTimes(int32_t value) { playGameTimes = value; }
    bool getDidRemoveAd() const { return didRemoveAd; }
    void setDidRemoveAd(bool value) { didRemoveAd = value; }
    bool getRemindRateReward() const { return remindRateReward; }
    void setRemindRateReward(bool value) { remindRateReward = value; }
    bool getIsFirstLaunch() const { return isFirstLaunch; }
    void setIsFirstLaunch(bool value) { isFirstLaunch = value; }
    bool getShouldGuide() const { return shouldGuide; }
    void setShouldGuide(bool value) { shouldGuide = value; }

private:
    AppInfo() = default;

    std::string localAppVersion;
    bool didRate = false;
    int32_t showRatePlayTimes = 5;
    int32_t playGameTimes = 0;
    bool didRemoveAd = false;
    bool remindRateReward = false;
    bool isFirstLaunch = true;
    bool shouldGuide = true;
};
