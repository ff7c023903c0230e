// ActionManager: runs every node's actions, one step per frame (the director calls
// update). A node with actions is kept alive until its actions are gone. Actions added
// during a step start at the next one; actions removed during a step stop at once.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts action on target; paused targets keep it waiting until resumed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    /// Removes the first action of the target with the tag.
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    /// One step of every unpaused action; dt in seconds.
    void update(float dt);

private:
    struct Element {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        size_t slot = 0;
    };

    Element* find(const Node* target) const;
    void removeAt(Element& element, size_t index);
    void forgetIfEmpty(const Node* target);
    void forgetEmptyTargets();
    void closeVacantSlots();
    void stepTarget(Element& element, float dt);

    // Targets in the order they got their first action, so steps are repeatable. A target
    // that loses its last action leaves its slot empty, so that tearing down a scene of
    // many nodes moves nothing; the empty slots are closed once they are half the list.
    std::vector<std::unique_ptr<Element>> elements;
    size_t vacantSlots = 0;
    std::unordered_map<const Node*, Element*> elementOf;
    bool updating = false;
};

} // namespace engine
