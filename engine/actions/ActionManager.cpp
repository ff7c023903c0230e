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

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    ENGINE_ASSERT(action != nullptr && target != nullptr);
    if (!action || !target)
        return;
    Element* element = find(target);
    if (!element) {
        elements.push_back(std::make_unique<Element>());
        element = elements.back().get();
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
    RefPtr<Action> action = element.actions[index];
    element.actions.erase(element.actions.begin() + long(index));
    action->stop();
}

void ActionManager::removeAllActions()
{
    for (auto& element : elements) {
        while (!element->actions.empty())
            removeAt(*element, element->actions.size() - 1);
    }
    forgetEmptyTargets();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Element* element = find(target);
    if (!element)
        return;
    while (!element->actions.empty())
        removeAt(*element, element->actions.size() - 1);
    forgetEmptyTargets();
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    Element* element = find(action->getOriginalTarget());
    if (!element)
        return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].get() == action) {
            removeAt(*element, i);
            break;
        }
    }
    forgetEmptyTargets();
}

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
    forgetEmptyTargets();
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

void ActionManager::forgetEmptyTargets()
{
    // During a step the elements are being walked; the step tidies up at its end.
    if (updating)
        return;
    std::vector<std::unique_ptr<Element>> emptied;
    for (auto& element : elements) {
        if (element->actions.empty()) {
            elementOf.erase(element->target.get());
            emptied.push_back(std::move(element));
        }
    }
    elements.erase(std::remove(elements.begin(), elements.end(), nullptr), elements.end());
    // Released last: a target's destructor may remove actions of other nodes.
    emptied.clear();
}

void ActionManager::stepTarget(Element& element, float dt)
{
    // A copy: steps may add or remove actions of this target.
    std::vector<RefPtr<Action>> current = element.actions;
    for (auto& action : current) {
        if (element.paused)
            return;
        auto inList = std::find(element.actions.begin(), element.actions.end(), action);
        if (inList == element.actions.end())
            continue;
        action->step(dt);
        if (!action->isDone())
            continue;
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
