// StoreTimeNode: the sale countdown of the store: the time left in the discount window,
// ticking every second; it removes itself when the window ends.
#pragma once

#include "engine/scene/LabelTTF.h"
#include "engine/scene/Node.h"

class StoreTimeNode : public engine::Node {
public:
    /// Autoreleased; null on failure.
    static StoreTimeNode* create();

    bool init() override;
    /// The one-second step (dt in seconds, unused).
    void updateTime(float dt);
    engine::LabelTTF* getTimeLabel() const { return timeLabel; }

private:
    StoreTimeNode() = default;

    // Owned by the child list.
    engine::LabelTTF* timeLabel = nullptr;
};
