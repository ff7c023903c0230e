// VideoAlert: the rewarded video. The watch variant offers a video: pressing watch starts
// it, spends one of the day's videos and closes. The collect variant comes after a video
// was watched to the end: pressing collect flies fifteen coins to the balance, and when
// the last one lands pays 50 coins and closes.
#pragma once

#include "ui/AlertBase.h"

class VideoAlert : public AlertBase {
public:
    static constexpr int kCoinFlights = 15;

    /// Autoreleased; collect picks the variant. Null when the panel cannot be loaded.
    static VideoAlert* create(bool collect);

    virtual bool initWithBackgroundNode(engine::Node* node, bool collect);
    void load() override;
    bool createView() override;

    void closeMenuItemAction(engine::Ref* sender);
    void watchMenuItemAction(engine::Ref* sender);
    void collectMenuItemAction(engine::Ref* sender);
    void runCoinsAction();
    /// object: a boxed bool, true for the last coin.
    void createCoinSpriteAction(engine::Ref* object);
    void removeSprite(engine::Node* node);
    void coinsActionFinish(engine::Ref* object);

    bool getIsCollect() const { return collect; }

private:
    VideoAlert() = default;
    using AlertBase::initWithBackgroundNode;
    void sendEvent(const char* value);
    engine::Point coinTarget() const;

    bool collect = false;
};
