/*
 * Steps the running actions, grouped in one Element per target. elements owns the entries and sets
 * the stepping order, elementOf finds an entry by its node, and slot is the entry's index in
 * elements. While updating is set, entries may be appended but none is dropped or moved, so step()
 * and stop() may add or remove actions; emptied entries go when the walk ends. Outside a walk, a
 * dropped entry leaves a null slot until closeVacantSlots() packs the list.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/base/Assert.h"

namespace engine {

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto at = elementOf.find(target);
    return at == elementOf.end() ? nullptr : at->second;
}

// paused counts only for a target without an entry; an existing entry keeps its own state. The
// action is started here but gets its first step from update().
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    ENGINE_ASSERT(action != nullptr && target != nullptr);
    if (!action || !target)
        return;
    Element* element = find(target);
    if (!element) {
        elements.push_back(std::make_unique<Element>());
        element = elements.back().get();
        element->slot = elements.size() - 1;
        element->target.reset(target);
        element->paused = paused;
        elementOf[target] = element;
    }
    for (const auto& running : element->actions) {
        ENGINE_ASSERT(running.get() != action);
        if (running.get() == action)
            return;
    }
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, size_t index)
{
    // This reference keeps the action alive through stop() once the list has let go of it. Erasing
    // comes first, so whatever stop() calls sees the list without this action.
    RefPtr<Action> action = element.actions[index];
    element.actions.erase(element.actions.begin() + long(index));
    action->stop();
}

void ActionManager::removeAllActions()
{
    // Stopping an action may start or remove others: the list is walked by index and
    // is not tidied until the walk is over.
    bool wasUpdating = updating;
    updating = true;
    // The size and elements[i] are read afresh each time, because stop() may append entries and so
    // move the vector's storage.
    for (size_t i = 0; i < elements.size(); ++i) {
        while (elements[i] && !elements[i]->actions.empty())
            removeAt(*elements[i], elements[i]->actions.size() - 1);
    }
    updating = wasUpdating;
    forgetEmptyTargets();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    // Looked up again each time: stopping an action may end this target's entry.
    for (Element* element = find(target); element && !element->actions.empty(); element = find(target))
        removeAt(*element, element->actions.size() - 1);
    forgetIfEmpty(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    // Entries are keyed by the node the action was run on. It is read before the removal, which
    // may release the last reference to the action.
    const Node* target = action->getOriginalTarget();
    Element* element = find(target);
    if (!element)
        return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].get() == action) {
            removeAt(*element, i);
            break;
        }
    }
    forgetIfEmpty(target);
}

// Removes only the earliest added action with this tag; others that share it keep running.
void ActionManager::removeActionByTag(int tag, const Node* target)
{
    ENGINE_ASSERT(tag != Action::kInvalidTag);
    Element* element = find(target);
    if (!element)
        return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            break;
        }
    }
    forgetIfEmpty(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    ENGINE_ASSERT(tag != Action::kInvalidTag);
    Element* element = find(target);
    if (!element)
        return nullptr;
    for (const auto& action : element->actions) {
        if (action->getTag() == tag)
            return action.get();
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = find(target);
    return element ? element->actions.size() : 0;
}

void ActionManager::pauseTarget(const Node* target)
{
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Element* element = find(target))
        element->paused = false;
}

void ActionManager::forgetIfEmpty(const Node* target)
{
    // During a step the elements are being walked; the step tidies up at its end.
    if (updating)
        return;
    // Looked up again, since stop() may already have ended this entry through a nested call.
    auto at = elementOf.find(target);
    if (at == elementOf.end() || !at->second->actions.empty())
        return;
    // Moving the entry out leaves a null in its place, so the slots of the other entries stay
    // right.
    std::unique_ptr<Element> emptied = std::move(elements[at->second->slot]);
    elementOf.erase(at);
    ++vacantSlots;
    // Packing waits until more than half the slots are vacant, which spreads its cost: of 10
    // slots, the fifth vacancy does nothing (10 > 10 fails) and the sixth packs the list.
    if (vacantSlots * 2 > elements.size())
        closeVacantSlots();
    // Released last: a target's destructor may remove actions of other nodes.
    emptied.reset();
}

void ActionManager::forgetEmptyTargets()
{
    if (updating)
        return;
    std::vector<std::unique_ptr<Element>> emptied;
    for (auto& element : elements) {
        if (element && element->actions.empty()) {
            // The map entry goes first, while element still gives access to its target.
            elementOf.erase(element->target.get());
            emptied.push_back(std::move(element));
            ++vacantSlots;
        }
    }
    closeVacantSlots();
    emptied.clear();
}

void ActionManager::closeVacantSlots()
{
    // std::remove keeps the remaining entries in order, so the stepping order does not change.
    // Their slots must then be renumbered, as forgetIfEmpty() indexes by them.
    elements.erase(std::remove(elements.begin(), elements.end(), nullptr), elements.end());
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i]->slot = i;
    vacantSlots = 0;
}

void ActionManager::stepTarget(Element& element, float dt)
{
    // A copy: steps may add or remove actions of this target.
    std::vector<RefPtr<Action>> current = element.actions;
    for (auto& action : current) {
        // Checked before each action, so an action that pauses its own target also holds back
        // those after it in the same step.
        if (element.paused)
            return;
        // An earlier action may have removed this one; the copy keeps it alive, but it must not be
        // stepped.
        auto inList = std::find(element.actions.begin(), element.actions.end(), action);
        if (inList == element.actions.end())
            continue;
        action->step(dt);
        if (!action->isDone())
            continue;
        // Searched again because step() may have changed the list, leaving the earlier iterator
        // invalid, or removed this action already.
        inList = std::find(element.actions.begin(), element.actions.end(), action);
        if (inList != element.actions.end())
            removeAt(element, size_t(inList - element.actions.begin()));
    }
}

void ActionManager::update(float dt)
{
    ENGINE_ASSERT(!updating);
    if (updating)
        return;
    updating = true;
    // Targets added during this step wait for the next one.
    const size_t count = elements.size();
    for (size_t i = 0; i < count; ++i) {
        if (!elements[i])
            continue;
        // The reference survives growth of the vector during the step, as the entries themselves
        // are allocated separately.
        Element& element = *elements[i];
        if (element.paused || element.actions.empty())
            continue;
        RefPtr<Node> keep = element.target;
        stepTarget(element, dt);
    }
    updating = false;
    forgetEmptyTargets();
}

} // namespace engine
