// QVAdAlertBase: the kit's own modal alert that presents one promoted game: a shadow over
// the window, a panel with the game's icon (downloaded once and cached in the kit's
// folder), a description, an install and a close button, shown and dismissed with one of
// seven animations. It takes every touch while it is on the stage. Subclasses supply the
// panel, the buttons, the description and the icon's place.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "promo/QVAdAlertAnimation.h"
#include "promo/QVAdAlertDisplay.h"
#include "promo/QVAdUnit.h"

namespace engine {
class HttpClient;
class HttpResponse;
}

namespace quenvale {

class QVAdAlertBase : public engine::Layer, public QVAdAlertDisplay {
public:
    ~QVAdAlertBase() override;

    /// Touches, shadow, panel, menu, close and install items and the description; false
    /// when the subclass gives no panel.
    bool init() override;
    void setDisplayAnimation(QVAdAlertAnimation animation) { displayAnimation = animation; }
    QVAdAlertAnimation getDisplayAnimation() const { return displayAnimation; }
    /// Shows a copy of unit (null: nothing): its texts, and its icon from the cache or
    /// downloaded.
    void reload(QVAdUnit* unit) override;
    /// Ignored while showing or dismissing.
    void showInNode(engine::Node* node) override;
    /// Ignored while showing or dismissing.
    virtual void dismiss();

    virtual engine::Sprite* getBGSprite() = 0;
    virtual engine::Size getIconSize() = 0;
    virtual engine::Point getIconPosition() = 0;
    virtual engine::MenuItem* getInstallMenuItem() = 0;
    virtual engine::MenuItem* getCloseMenuItem() = 0;
    virtual engine::Node* getDescriptionNode() = 0;
    virtual engine::Sprite* getLoadingIconSprite() { return nullptr; }
    /// Stands in the icon's place when the icon cannot be had (null: the place stays empty).
    virtual engine::Sprite* getMissingIconSprite() { return nullptr; }
    /// One above the lowest int: served before every other touch handler.
    virtual int alertTouchPriority() { return -2147483647; }
    virtual int alertZorder() { return 2147483647; }
    virtual int alertTag() { return 0; }
    /// The shadow's alpha as a fraction.
    virtual float alertShadowOpacity() { return 0.7f; }
    virtual void closeAction(engine::Ref* sender);
    virtual void installAction(engine::Ref* sender);
    /// Install pressed: records the click and opens the game's store page; then leaves.
    virtual void didDismiss();
    virtual void didShow();

    /// Completion of the icon download; answers for an older unit are dropped. The picture
    /// arrives decoded (decodeIcon, on the client's processing thread).
    void didLoadIcon(engine::HttpClient* client, engine::HttpResponse* response);
    /// An icon is decoded only up to kMaxIconSide pixels a side, refused from its header.
    static engine::Image::DecodeLimits iconDecodeLimits();
    /// The downloaded icon's picture (autoreleased in the calling thread's pool); null and
    /// a log line when it is none or too large. Touches nothing shared: it may run on a
    /// worker.
    static engine::Image* decodeIcon(const std::vector<char>& body, const std::string& source,
        const engine::Image::DecodeLimits& limits);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    QVAdUnit* getUnit() const { return unit.get(); }
    engine::Sprite* getPanel() const { return panel; }
    engine::Menu* getMenu() const { return menu; }
    engine::MenuItem* getInstallItem() const { return installItem; }
    engine::Node* getDescription() const { return descriptionNode; }
    engine::Sprite* getIconSprite() const { return iconSprite; }
    engine::Sprite* getMissingIcon() const { return missingIcon; }
    engine::Sprite* getLoadingIcon() const { return loadingIcon; }
    bool isShowing() const { return showing; }
    bool isDismissing() const { return dismissing; }
    int getDismissReason() const { return dismissReason; }

protected:
    QVAdAlertBase() = default;

private:
    void replaceInstallAndDescription();
    void removeIcon();
    void placeIcon(engine::Sprite* icon);
    void placeMissingIcon();
    void requestIcon(const std::string& url);
    void runShowAnimation();
    float runDismissAnimation();

    // Owned by the child lists.
    engine::LayerColor* shadow = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItem* installItem = nullptr;
    engine::Node* descriptionNode = nullptr;
    engine::Sprite* loadingIcon = nullptr;
    engine::Sprite* iconSprite = nullptr;
    engine::Sprite* missingIcon = nullptr;
    engine::RefPtr<QVAdUnit> unit;
    bool showing = false;
    bool dismissing = false;
    QVAdAlertAnimation displayAnimation = QVAdAlertAnimationPop;
    int dismissReason = 0;
};

} // namespace quenvale
