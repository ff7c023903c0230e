// QVAdUnit: one promoted game of the cross-promotion kit: what the point-wall record holds
// plus its icon version, store address, price, kind and flags. A codable record.
#pragma once

#include <cstdint>
#include <string>

#include "promo/QVPointWallUnit.h"

namespace engine {
class Dictionary;
}

namespace quenvale {

/// 0: a game of the featured list; any other value: an offer of a point wall.
enum QVAdType : int32_t {
    QVAdTypeFeatured = 0,
    QVAdTypePointWall = 1,
};

using QVAdAppType = int32_t;

class QVAdUnit : public QVPointWallUnit {
public:
    /// Autoreleased, empty (icon version 1).
    static QVAdUnit* create();
    /// Autoreleased, from one entry of the downloaded featured list: every value must be
    /// a JSON string; the price counts from 0 up to 10 and pays 50 points per unit. Null
    /// (and one log line) when the price is no finite number: the entry is refused.
    static QVAdUnit* create(const engine::Dictionary* entry);
    /// Autoreleased copy of unit (texts shared, descriptions left out); null for null.
    static QVAdUnit* create(const QVAdUnit* unit);

    void encodeWithCoder(QVCoder* coder) override;
    void initWithCoder(QVCoder* coder) override;

    /// Asks the platform whether the app with this unit's app id is installed.
    bool isInstalled() const;
    /// Where the icon is cached: "<kit folder>/<app id>_<icon version>.png". The app id
    /// comes from the network, so its path separators and control characters become "_"
    /// and the file always lies inside the kit's folder; "" (not cached) for an id of dots
    /// only and when the platform gives no kit folder.
    std::string getIconFile() const;
    /// Whether an app URL may go to the platform to be opened: only web addresses (http,
    /// https) and the store's own links; the list comes from the network, and other schemes
    /// (file:, intent:, javascript:) would open anything on the device.
    static bool isOpenableAppUrl(const std::string& url);

    /// The value under key when it is a string object, read as an int, itself or a float;
    /// 0, null or 0 otherwise (also for a null dictionary).
    static int tryToGetIntValue(const engine::Dictionary* dictionary, const std::string& key);
    static engine::String* tryToGetStringValue(const engine::Dictionary* dictionary, const std::string& key);
    static float tryToGetFloatValue(const engine::Dictionary* dictionary, const std::string& key);

    int32_t getIconVersion() const { return iconVersion; }
    void setIconVersion(int32_t value) { iconVersion = value; }
    engine::String* getAppUrl() const { return appUrl.get(); }
    void setAppUrl(engine::String* value) { appUrl.reset(value); }
    float getPrice() const { return price; }
    void setPrice(float value) { price = value; }
    QVAdType getAdType() const { return adType; }
    void setAdType(QVAdType value) { adType = value; }
    engine::String* getPublisherID() const { return publisherID.get(); }
    QVAdAppType getAppType() const { return appType; }
    void setAppType(QVAdAppType value) { appType = value; }
    bool getIsNew() const { return isNew; }
    bool getIsOnlyChinese() const { return isOnlyChinese; }

private:
    QVAdUnit() = default;

    int32_t iconVersion = 1;
    engine::RefPtr<engine::String> appUrl;
    float price = 0;
    QVAdType adType = QVAdTypeFeatured;
    engine::RefPtr<engine::String> publisherID;
    QVAdAppType appType = 0;
    bool isNew = false;
    bool isOnlyChinese = false;
};

} // namespace quenvale
