// AlertBase: the base of the game's modal alerts. An alert is a layer the size of its
// panel (the background node), centred on the screen above everything, with a dark
// shadow over the whole window behind the panel. On the stage it takes every touch
// (priority -147) while its own buttons (root menu, -148) still work. It shows and
// leaves with one of six animations run on the panel, and removes itself when the
// dismiss animation ends. Everything a subclass adds goes onto the panel.
#pragma once

#include "engine/scene/LayerColor.h"
#include "ui/AlertAnimationType.h"
#include "ui/LayerBoard.h"

class AlertBase : public LayerBoard {
public:
    static constexpr int kAlertTag = 256;
    static constexpr int kAlertTouchPriority = -147;
    static constexpr int kAlertMenuTouchPriority = -148;
    static constexpr int kAlertZOrder = 2500;
    static constexpr uint8_t kShadowOpacity = 178;

    ~AlertBase() override;

    /// The panel's show animation has ended (or there was none).
    virtual void showActionDone();
    /// The dismiss animation has ended: the alert leaves its parent.
    virtual void dismissActionDone();
    virtual AlertAnimationType getAnimationType() const { return animationType; }
    virtual void setAnimationType(AlertAnimationType type) { animationType = type; }
    virtual bool isShowShadowLayer() const { return showShadow; }
    /// Shows (creating it on first need) or hides the shadow layer.
    virtual void setShowShadowLayer(bool show);
    virtual void markShowShadowLayer() { showShadow = true; }
    virtual void clearShowShadowLayer() { showShadow = false; }
    /// Layer initialisation, tag 256, node as the panel, the panel's size, touches at -147.
    virtual bool initWithBackgroundNode(engine::Node* node);
    /// Ignored while a show or dismiss animation runs.
    virtual void dismiss(bool animated);
    /// Centres the alert on the window inside node (z-order 2500) and shows it. Ignored
    /// while a show or dismiss animation runs.
    virtual void showInNode(engine::Node* node, bool animated);

    bool isShowing() const { return showing; }
    bool isDismissing() const { return dismissing; }
    engine::LayerColor* getShadowLayer() const { return shadowLayer; }

    /// The panel, the shadow and other alerts go onto the alert; anything else onto the panel.
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    /// Releases the alert's atlases (unload) before leaving the parent.
    void removeFromParentAndCleanup(bool cleanup) override;
    bool createView() override;
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    AlertBase() = default;

private:
    void runShowAnimation();
    void runDismissAnimation();
    void fadeShadow(uint8_t from, uint8_t to, float seconds);

    // Owned by the child list.
    engine::LayerColor* shadowLayer = nullptr;
    AlertAnimationType animationType = kAlertAnimationNone;
    bool showShadow = false;
    bool showing = false;
    bool dismissing = false;
};
