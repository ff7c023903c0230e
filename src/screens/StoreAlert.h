// StoreAlert: the coin shop. The buy-coins tab holds six coin packs that start a purchase;
// the free-coins tab holds four entries that open the promotion alert, where installing a
// promoted game earns coins. A plate counts the balance; during a sale the packs carry
// its badge and a countdown shows the time left.
#pragma once

#include "engine/scene/Node.h"
#include "screens/StoreAlertDelegate.h"
#include "ui/AlertBase.h"

class AnimatedLabel;
class StoreTimeNode;

class StoreAlert : public AlertBase {
public:
    /// Autoreleased; null when the panel picture cannot be loaded.
    static StoreAlert* create();
    /// Starts decoding the store's pictures side by side (see TextureCache::addImagesInBackground).
    static void decodePicturesInBackground();

    bool initWithBackgroundNode(engine::Node* node) override;
    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onExit() override;
    /// Tells the play screen it hosts no store any more (even when the request is ignored).
    void dismiss(bool animated) override;
    void dismissActionDone() override;
    /// The promotion alert covers the window from the alert, not from the panel.
    using AlertBase::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;

    void setDelegate(StoreAlertDelegate* value) { delegate = value; }
    void backMenuItemAction(engine::Ref* sender);
    void buyCoinsTabMenuItemAction(engine::Ref* sender);
    void freeCoinsTabMenuItemAction(engine::Ref* sender);
    void buyCoinsMenuItemAction(engine::Ref* sender);
    void freeCoinsMenuItemAction(engine::Ref* sender);
    void updateCoinsNotifiaction(engine::Ref* object);

    engine::Node* getBuyCoinsNode() const { return buyCoinsNode; }
    engine::Node* getFreeCoinsNode() const { return freeCoinsNode; }
    AnimatedLabel* getCoinsLabel() const { return coinsLabel; }
    StoreTimeNode* getTimeNode() const;

private:
    StoreAlert() = default;
    void createTabs();
    void createCoinsPlate();
    void createBuyCoinsNode();
    void createFreeCoinsNode();
    engine::Node* createTabNode(engine::Menu*& menu);

    // Owned by the child lists.
    engine::Node* buyCoinsNode = nullptr;
    engine::Node* freeCoinsNode = nullptr;
    AnimatedLabel* coinsLabel = nullptr;
    StoreAlertDelegate* delegate = nullptr;
};
