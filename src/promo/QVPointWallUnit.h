// QVPointWallUnit: one app offered for points (by an offer wall or the promotion kit):
// its ids, names, descriptions, icon address and the points it pays. A codable record.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "formats/QVCoding.h"

namespace quenvale {

class QVPointWallUnit : public QVCoding {
public:
    /// Autoreleased; every text null, 0 points.
    static QVPointWallUnit* create();

    /// Texts that are set, in field order, then "points".
    void encodeWithCoder(QVCoder* coder) override;
    void initWithCoder(QVCoder* coder) override;

    engine::String* getAppID() const { return appID.get(); }
    void setAppID(engine::String* value) { appID.reset(value); }
    engine::String* getAppBundleID() const { return appBundleID.get(); }
    void setAppBundleID(engine::String* value) { appBundleID.reset(value); }
    engine::String* getAppUrlScheme() const { return appUrlScheme.get(); }
    void setAppUrlScheme(engine::String* value) { appUrlScheme.reset(value); }
    engine::String* getAppNameEn() const { return appNameEn.get(); }
    void setAppNameEn(engine::String* value) { appNameEn.reset(value); }
    engine::String* getAppNameZh() const { return appNameZh.get(); }
    void setAppNameZh(engine::String* value) { appNameZh.reset(value); }
    engine::String* getAppDescriptionEn() const { return appDescriptionEn.get(); }
    void setAppDescriptionEn(engine::String* value) { appDescriptionEn.reset(value); }
    engine::String* getAppDescriptionZh() const { return appDescriptionZh.get(); }
    void setAppDescriptionZh(engine::String* value) { appDescriptionZh.reset(value); }
    engine::String* getIconUrl() const { return iconUrl.get(); }
    void setIconUrl(engine::String* value) { iconUrl.reset(value); }
    float getPoints() const { return points; }
    void setPoints(float value) { points = value; }

protected:
    QVPointWallUnit() = default;

private:
    engine::RefPtr<engine::String> appID;
    engine::RefPtr<engine::String> appBundleID;
    engine::RefPtr<engine::String> appUrlScheme;
    engine::RefPtr<engine::String> appNameEn;
    engine::RefPtr<engine::String> appNameZh;
    engine::RefPtr<engine::String> appDescriptionEn;
    engine::RefPtr<engine::String> appDescriptionZh;
    engine::RefPtr<engine::String> iconUrl;
    float points = 0;
};

} // namespace quenvale
