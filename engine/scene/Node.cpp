/*
 * Keeps the tree of nodes and passes stage hooks, displayed colour and opacity, transforms and
 * drawing down it. The children vector holds the owning references and stays sorted by z-order,
 * while a child's parent is a plain pointer, set on adding and cleared on detaching or when the
 * parent dies. The running flag, set in onEnter and cleared in onExit, decides whether a new child
 * is entered at once and whether new actions and timers start paused. Actions and timers live in
 * the action manager and the scheduler under the node as their target, and the methods here
 * forward to them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "engine/events/Touch.h"
#include "engine/render/Quad.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Every child gets the next number when added or reordered, so equal z-orders keep
// the order in which they arrived.
unsigned nextOrderOfArrival = 1;

ActionManager& actionManager()
{
    return *Director::getInstance()->getActionManager();
}

} // namespace

Node* Node::create()
{
    Node* node = new Node();
    return autoreleasedIfInitialized(node, node->init());
}

Node::Node() = default;

Node::~Node()
{
    // Removed without cleanup and then dropped: the scheduler must not call a dead node.
    Scheduler::getInstance()->unscheduleAllForTarget(this);
    // Children outlive their parent only when someone else holds them.
    for (auto& child : children)
        child->parent = nullptr;
}

bool Node::init()
{
    return true;
}

void Node::setPosition(const Point& value)
{
    position = value;
}

void Node::setAnchorPoint(const Point& anchor)
{
    anchorPoint = anchor;
}

Point Node::getAnchorPointInPoints() const
{
    // The anchor is a fraction of the content size: (0.5, 0.5) in a node of 200 by 100 gives (100,
    // 50).
    return Point(anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor = ignore;
}

void Node::setContentSize(const Size& size)
{
    contentSize = size;
}

void Node::setScale(float scale)
{
    scaleX = scaleY = scale;
}

void Node::setScaleX(float scale)
{
    scaleX = scale;
}

void Node::setScaleY(float scale)
{
    scaleY = scale;
}

float Node::getScale() const
{
    ENGINE_ASSERT(scaleX == scaleY);
    return scaleX;
}

void Node::setRotation(float degrees)
{
    rotation = degrees;
}

Rect Node::boundingBox() const
{
    // The rectangle starts at the node's own origin because nodeToParentTransform already takes
    // off the anchor offset.
    return nodeToParentTransform().apply(Rect(0, 0, contentSize.width, contentSize.height));
}

void Node::addChild(Node* child)
{
    // The null tests only let a null child reach the last overload, which reports it.
    addChild(child, child ? child->zOrder : 0, child ? child->tag : kInvalidTag);
}

void Node::addChild(Node* child, int z)
{
    addChild(child, z, child ? child->tag : kInvalidTag);
}

void Node::addChild(Node* child, int z, int childTag)
{
    // A null child is a caller's slip that the game survives: say so and add nothing.
    if (!child) {
        log("Assert failed: %s", "Argument must be non-nil");
        return;
    }
    // A node has one parent at a time. If the assert lets execution go on, the child stays where
    // it is and nothing changes here.
    ENGINE_ASSERT(child->parent == nullptr);
    if (child->parent)
        return;
    child->tag = childTag;
    insertChild(child, z);
    // Set before the hooks run, since a child's onEnter may look for its parent.
    child->parent = this;
    // The child worked out its displayed values without this parent, so they are pushed down now
    // instead of at the next colour change.
    if (cascadeColor)
        child->updateDisplayedColor(displayedColor);
    if (cascadeOpacity)
        child->updateDisplayedOpacity(displayedOpacity);
    // Off the stage the child waits: this node's own onEnter will enter it later.
    if (running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z)
{
    child->zOrder = z;
    child->orderOfArrival = nextOrderOfArrival++;
    // Finds the first sibling with a greater z, so the child lands after its equals: z 0 put into
    // 0, 0, 5 goes to index 2. The search needs a sorted vector, which is why a child's z-order
    // must change through reorderChild and not in place.
    auto after = std::upper_bound(children.begin(), children.end(), z,
        [](int value, const RefPtr<Node>& sibling) { return value < sibling->zOrder; });
    children.insert(after, RefPtr<Node>(child));
}

Node* Node::getChildByTag(int wanted) const
{
    // Untagged nodes carry this value, so looking for it would match the first one of them.
    ENGINE_ASSERT(wanted != kInvalidTag);
    // The search runs in drawing order, so among duplicate tags the child drawn first wins.
    for (const auto& child : children) {
        if (child->tag == wanted)
            return child.get();
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool doCleanup)
{
    // The parent's reference may be the last one: a caller that holds none must not use the node
    // after this.
    if (parent)
        parent->removeChild(this, doCleanup);
}

void Node::removeChild(Node* child, bool doCleanup)
{
    if (!child)
        return;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == child) {
            detachChild(i, doCleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int wanted, bool doCleanup)
{
    ENGINE_ASSERT(wanted != kInvalidTag);
    Node* child = getChildByTag(wanted);
    if (!child) {
        log("removeChildByTag: child not found (tag %d)", wanted);
        return;
    }
    removeChild(child, doCleanup);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup)
{
    // The size is read afresh each time because the exit hooks inside detachChild may change the
    // vector.
    while (!children.empty())
        detachChild(children.size() - 1, doCleanup);
}

void Node::detachChild(size_t index, bool doCleanup)
{
    // Hold the child until it has left, so its exit hooks run on a live object.
    RefPtr<Node> child = children[index];
    // The exit hooks run while the parent is still set, so they can still reach it.
    if (running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers stay with the child; onExit has paused them, and they
    // resume when it enters the stage again.
    if (doCleanup)
        child->cleanup();
    child->parent = nullptr;
    // The hooks may have removed other children: find the child again.
    auto at = std::find(children.begin(), children.end(), child);
    // The child is already gone if one of its own hooks removed it.
    if (at != children.end())
        children.erase(at);
}

void Node::reorderChild(Node* child, int z)
{
    ENGINE_ASSERT(child != nullptr && child->parent == this);
    auto at = std::find_if(children.begin(), children.end(),
        [&](const RefPtr<Node>& sibling) { return sibling.get() == child; });
    if (at == children.end())
        return;
    // The vector's reference may be the only one, so the child is held between the erase and the
    // insertion.
    RefPtr<Node> kept = *at;
    children.erase(at);
    // The child goes behind its equals in the vector and so draws after them, even when z is
    // unchanged. It keeps its parent and gets no stage hooks.
    insertChild(child, z);
}

void Node::setZOrder(int z)
{
    // Without a parent there is nothing to sort; the value is kept and used by the addChild that
    // takes no z.
    if (parent)
        parent->reorderChild(this, z);
    else
        zOrder = z;
}

void Node::setVisible(bool value)
{
    visible = value;
}

void Node::setUserObject(Ref* object)
{
    userObject.reset(object);
}

void Node::setColor(const Color3B& value)
{
    color = displayedColor = value;
    // A node that does not cascade shows its own colour unmixed until its parent next pushes one
    // down.
    if (cascadeColor) {
        Color3B parentColor = Color3B::white();
        if (parent && parent->isCascadeColorEnabled())
            parentColor = parent->getDisplayedColor();
        updateDisplayedColor(parentColor);
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Channels multiply as fractions of 255 and are cut to whole numbers: 200 under a parent's 128
    // gives 100.
    displayedColor.r = static_cast<uint8_t>(color.r * parentColor.r / 255.0);
    displayedColor.g = static_cast<uint8_t>(color.g * parentColor.g / 255.0);
    displayedColor.b = static_cast<uint8_t>(color.b * parentColor.b / 255.0);
    if (cascadeColor) {
        // Passing on the displayed value, not the own one, multiplies the factors down the tree; a
        // node that does not cascade ends the chain.
        for (auto& child : children)
            child->updateDisplayedColor(displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    // Only stores the flag. The children's displayed colours stay as they are until the next push.
    cascadeColor = enabled;
}

void Node::setOpacity(uint8_t value)
{
    opacity = displayedOpacity = value;
    if (cascadeOpacity) {
        uint8_t parentOpacity = 255;
        if (parent && parent->isCascadeOpacityEnabled())
            parentOpacity = parent->getDisplayedOpacity();
        updateDisplayedOpacity(parentOpacity);
    }
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // Same rule as for colour: 128 under a parent's 128 gives 64.
    displayedOpacity = static_cast<uint8_t>(opacity * parentOpacity / 255.0);
    if (cascadeOpacity) {
        for (auto& child : children)
            child->updateDisplayedOpacity(displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    cascadeOpacity = enabled;
}

void Node::onEnter()
{
    // Set before the children enter: a child added by a hook is then entered by addChild, and as
    // the copy lacks it, it is not entered twice.
    running = true;
    // A copy: a hook may add or remove children.
    std::vector<RefPtr<Node>> current = children;
    for (auto& child : current) {
        // Skips a child that an earlier sibling's hook has removed; the copy keeps it alive but it
        // no longer belongs here.
        if (child->parent == this)
            child->onEnter();
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<RefPtr<Node>> current = children;
    for (auto& child : current) {
        if (child->parent == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    std::vector<RefPtr<Node>> current = children;
    for (auto& child : current) {
        if (child->parent == this)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a child added by an exit hook is not entered.
    running = false;
    std::vector<RefPtr<Node>> current = children;
    for (auto& child : current) {
        if (child->parent == this)
            child->onExit();
    }
}

void Node::cleanup()
{
    // Stopping the actions may drop the last reference to this node (the action
    // manager's): hold it until the cleanup is over.
    RefPtr<Node> keep(this);
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> current = children;
    for (auto& child : current)
        child->cleanup();
}

Action* Node::runAction(Action* action)
{
    ENGINE_ASSERT(action != nullptr);
    if (!action)
        return nullptr;
    // The last argument adds the action paused while the node is off the stage; onEnter resumes
    // it.
    actionManager().addAction(action, this, !running);
    return action;
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int wanted)
{
    actionManager().removeActionByTag(wanted, this);
}

Action* Node::getActionByTag(int wanted) const
{
    return actionManager().getActionByTag(wanted, this);
}

size_t Node::numberOfRunningActions() const
{
    return actionManager().numberOfRunningActionsInTarget(this);
}

void Node::update(float)
{
}

void Node::scheduleUpdate()
{
    Scheduler::getInstance()->scheduleUpdate(this, 0, !running);
}

void Node::unscheduleUpdate()
{
    Scheduler::getInstance()->unscheduleUpdate(this);
}

void Node::scheduleCallback(ScheduleCallback callback, float interval, unsigned repeat, float delay)
{
    Scheduler::getInstance()->schedule(callback, this, interval, repeat, delay, !running);
}

void Node::unscheduleCallback(ScheduleCallback callback)
{
    Scheduler::getInstance()->unschedule(callback, this);
}

bool Node::isCallbackScheduled(ScheduleCallback callback) const
{
    // The cast only satisfies the scheduler's parameter type, as targets are passed as non-const
    // nodes.
    return Scheduler::getInstance()->isScheduled(callback, const_cast<Node*>(this));
}

void Node::unscheduleAllSelectors()
{
    Scheduler::getInstance()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    Scheduler::getInstance()->pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    Scheduler::getInstance()->resumeTarget(this);
    actionManager().resumeTarget(this);
}

AffineTransform Node::nodeToParentTransform() const
{
    Point anchorInPoints = getAnchorPointInPoints();
    float x = position.x;
    float y = position.y;
    // Adding the offset here cancels the one taken off last. At position (10, 10) with an anchor
    // offset of (50, 50), the origin lands on (10, 10) instead of (-40, -40), yet rotation and
    // scale still turn about the anchor.
    if (ignoreAnchor) {
        x += anchorInPoints.x;
        y += anchorInPoints.y;
    }
    // Translate to the position, rotate and scale about the anchor point.
    const float radians = -rotation * 3.14159265358979f / 180.f;
    // A point meets these from last to first: anchor moved to zero, scaled, rotated, then placed.
    // Another order would scale or turn about the wrong point.
    return AffineTransform::translation(x, y)
        .concat(AffineTransform::rotation(radians))
        .concat(AffineTransform::scaling(scaleX, scaleY))
        .concat(AffineTransform::translation(-anchorInPoints.x, -anchorInPoints.y));
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform transform = nodeToParentTransform();
    // Each ancestor goes on the left, so the root's transform is applied last. Nothing is cached;
    // the cost grows with the depth.
    for (const Node* ancestor = parent; ancestor; ancestor = ancestor->parent)
        transform = ancestor->nodeToParentTransform().concat(transform);
    return transform;
}

AffineTransform Node::worldToNodeTransform() const
{
    // Needs a nonzero scale on the node and its ancestors, as a flattened transform has no
    // inverse.
    return nodeToWorldTransform().inverted();
}

Point Node::convertToNodeSpace(const Point& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const
{
    // The offset is in node space, so it is added before the transform turns and scales it.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return convertToNodeSpaceAR(touch->getLocation());
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // Children are reached only through their parent's visit, so hiding a node hides everything
    // below it.
    if (!visible)
        return;
    visitChildrenAndSelf(renderer, parentTransform.concat(nodeToParentTransform()));
}

void Node::visitChildrenAndSelf(Renderer& renderer, const AffineTransform& transform)
{
    // The index carries over from the first loop to the second, which works because the children
    // are sorted: z -1, 0, 2 draws -1, the node, 0, 2.
    size_t i = 0;
    for (; i < children.size() && children[i]->zOrder < 0; ++i)
        children[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, transform);
}

void Node::draw(Renderer&, const AffineTransform&)
{
}

Color4B Node::displayedColor4B(bool premultipliedAlpha) const
{
    Color4B result(displayedColor, displayedOpacity);
    // The caller's argument decides; the opacityModifyRGB flag plays no part.
    return premultipliedAlpha ? premultiplied(result) : result;
}

} // namespace engine
