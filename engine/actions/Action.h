// Action: something a node does over time, run by the action manager. The manager calls
// startWithTarget() once, then step(dt) every action step until isDone(), then stop().
// An action runs on one target at a time; a finished action may be run again.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    /// Called when the action finishes or is removed; the target is forgotten.
    virtual void stop();
    /// dt in seconds since the previous step.
    virtual void step(float dt) = 0;
    /// Applies progress t (0 to 1, easings may overshoot).
    virtual void update(float t);
    virtual bool isDone() const;

    Node* getTarget() const { return target; }
    /// The node the action was run on (a targeted action moves another node).
    Node* getOriginalTarget() const { return originalTarget; }
    void setOriginalTarget(Node* node) { originalTarget = node; }
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }

protected:
    Action() = default;

    // Plain back-pointers: the action manager keeps the target alive while it runs.
    Node* target = nullptr;
    Node* originalTarget = nullptr;

private:
    int tag = kInvalidTag;
};

} // namespace engine
