/*
 * Moves a container node inside a fixed bound by three means: the finger, a per-frame fling after
 * release, and actions that animate to an offset or spring back to an edge. A touch stops the
 * fling and the animated offset, and the end of a drag stops a spring-back, so that they don't
 * compete for the position. The relocating flags, one per axis, tell that a spring-back is running
 * and must be cleared whenever its action is stopped early. Changes are reported through
 * notifyScroll, and a scheduled check reports them while actions move the container.
 */
#include "ZEVav/QVScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "ZEVav/QVScrollLayerDelegate.h"
#include "ZEVav/QVScrollLayerMoveX.h"
#include "ZEVav/QVScrollLayerMoveY.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/Touch.h"

using engine::Point;
using engine::Size;

namespace quenvale {

namespace {

constexpr int kRelocateTags[] = {10, 11};
// Lets a touch stop the animated offset alone, and lets checkRelocateScroll see whether it is
// still running.
constexpr int kContentOffsetTag = 12;
constexpr float kRelocateSeconds = 0.8f;
constexpr float kContentOffsetSpeed = 400;  // points per second
constexpr float kContentOffsetEaseRate = 3.2f;
constexpr float kMinEdgeBraking = 10000;    // points per second squared
constexpr float kSpringBackSpeed = 60;      // at or below it, braked content springs back
constexpr float kStoppedSpeed = 1;
// Indexed by QVScrollLayerBounces: the bounce room as a part of the bound, which is also
// the highest damping factor of a drag past the edge.
constexpr float kBounceFractions[] = {0, 0.25f, 0.5f};
// Indexed by QVScrollLayerDecelerationRate.
constexpr float kDecelerationRates[] = {0.95f, 0.9f, 0.8f, 0.65f};

float along(const Point& point, int axis)
{
    return axis == 0 ? point.x : point.y;
}

float along(const Size& size, int axis)
{
    return axis == 0 ? size.width : size.height;
}

void setAlong(Point& point, int axis, float value)
{
    (axis == 0 ? point.x : point.y) = value;
}

} // namespace

QVScrollLayer* QVScrollLayer::create(const Size& boundSize)
{
    return create(boundSize, boundSize);
}

QVScrollLayer* QVScrollLayer::create(const Size& boundSize, const Size& contentSize)
{
    auto* layer = new QVScrollLayer();
    return engine::autoreleasedIfInitialized(layer, layer->init(boundSize, contentSize));
}

QVScrollLayer::~QVScrollLayer() = default;

bool QVScrollLayer::init(const Size& bound)
{
    return init(bound, bound);
}

bool QVScrollLayer::init(const Size& bound, const Size& content)
{
    if (!Layer::init())
        return false;
    // The bound comes first, while there is no container, so its relocation step returns at once.
    setBoundSize(bound);
    attachContainer();
    container->setContentSize(atLeastOne(content));
    return true;
}

void QVScrollLayer::setBoundSize(const Size& size)
{
    boundSize = atLeastOne(size);
    // Calls the Node version, because this class's own setContentSize would resize the container
    // instead.
    Node::setContentSize(boundSize);
    relocateImmediately();
}

void QVScrollLayer::setContentSize(const Size& size)
{
    // The layer's own initialisation sizes the node before the container exists.
    if (!container) {
        Node::setContentSize(size);
        return;
    }
    container->setContentSize(atLeastOne(size));
    relocateImmediately();
}

const Size& QVScrollLayer::getContentSize() const
{
    return container ? container->getContentSize() : Node::getContentSize();
}

Point QVScrollLayer::getContentOffset() const
{
    return container ? container->getPosition() : Point();
}

float QVScrollLayer::minOffset(Axis axis) const
{
    return along(boundSize, axis) - along(getContentSize(), axis);
}

// With a bound of 300 and content of 1000 this is -700. Content of 200 gives a minOffset of 100,
// which is cut to 0, so small content rests at 0.
float QVScrollLayer::lowestRest(Axis axis) const
{
    return std::min(minOffset(axis), 0.f);
}

float QVScrollLayer::minOffsetX() const
{
    return minOffset(kAxisX);
}

float QVScrollLayer::minOffsetY() const
{
    return minOffset(kAxisY);
}

// Needs the container; shouldRelocate tests for it before calling.
bool QVScrollLayer::isOutOfRange(Axis axis) const
{
    float offset = along(container->getPosition(), axis);
    return offset > 0 || offset < lowestRest(axis);
}

bool QVScrollLayer::shouldRelocate(Axis axis) const
{
    return container && !relocating[axis] && isOutOfRange(axis);
}

bool QVScrollLayer::shouldRelocateX() const
{
    return shouldRelocate(kAxisX);
}

bool QVScrollLayer::shouldRelocateY() const
{
    return shouldRelocate(kAxisY);
}

float QVScrollLayer::bounceFraction() const
{
    return bounces >= 0 && bounces <= kQVScrollLayerBouncesHalf ? kBounceFractions[bounces] : 0;
}

// A bound of 400 with quarter bounces gives 100 points of room; a cap of 30 reduces it to 30, and
// a cap of -1 leaves it at 100.
float QVScrollLayer::bounceRoom(Axis axis) const
{
    float room = bounceFraction() * along(boundSize, axis);
    float cap = along(maxBounceDistance, axis);
    return cap >= 0 ? std::min(room, cap) : room;
}

float QVScrollLayer::decelerationRateValue() const
{
    bool known = decelerationRate >= 0 && decelerationRate <= kQVScrollLayerDecelerationRateFastest;
    return known ? kDecelerationRates[decelerationRate] : kDecelerationRates[0];
}

void QVScrollLayer::checkShouldRelocate()
{
    for (Axis axis : {kAxisX, kAxisY}) {
        if (shouldRelocate(axis))
            relocate(axis, true);
    }
}

void QVScrollLayer::relocateContainerX(bool animated)
{
    relocate(kAxisX, animated);
}

void QVScrollLayer::relocateContainerY(bool animated)
{
    relocate(kAxisY, animated);
}

void QVScrollLayer::relocate(Axis axis, bool animated)
{
    if (!container || relocating[axis])
        return;
    // Set before the action starts and cleared by its closing callback, so a second call for this
    // axis returns early instead of stacking another spring-back.
    relocating[axis] = true;
    Point target = container->getPosition();
    float offset = along(target, axis);
    bool outside = offset > 0 || offset < lowestRest(axis);
    // With a lowest rest of -700, an offset of 40 goes to 0, -750 goes to -700, and -300 stays.
    setAlong(target, axis, offset > 0 ? 0 : std::max(offset, lowestRest(axis)));
    if (animated) {
        engine::ActionInterval* move = axis == kAxisX
            ? static_cast<engine::ActionInterval*>(QVScrollLayerMoveX::create(kRelocateSeconds, target))
            : QVScrollLayerMoveY::create(kRelocateSeconds, target);
        auto done = axis == kAxisX ? &QVScrollLayer::didRelocatedX : &QVScrollLayer::didRelocatedY;
        engine::Sequence* springBack = engine::Sequence::create(
            engine::EaseExponentialOut::create(move), engine::CallFunc::create(this, done));
        springBack->setTag(kRelocateTags[axis]);
        container->runAction(springBack);
        scheduleRelocateCheck();
        return;
    }
    if (outside)
        container->setPosition(target);
    relocating[axis] = false;
    notifyScroll();
}

void QVScrollLayer::relocateImmediately()
{
    if (!container)
        return;
    for (Axis axis : {kAxisX, kAxisY}) {
        if (shouldRelocate(axis))
            relocate(axis, false);
    }
}

void QVScrollLayer::didRelocatedX()
{
    relocating[kAxisX] = false;
}

void QVScrollLayer::didRelocatedY()
{
    relocating[kAxisY] = false;
}

void QVScrollLayer::scheduleRelocateCheck()
{
    // Both axes and the animated offset share this one check, so it must be scheduled only once.
    if (relocateCheckScheduled)
        return;
    relocateCheckScheduled = true;
    schedule(&QVScrollLayer::checkRelocateScroll);
}

void QVScrollLayer::checkRelocateScroll(float)
{
    // Reporting comes before the test for movement, so the tick that finds everything at rest
    // still passes on the final position.
    notifyScroll();
    // An animated offset moves the content too, so the check lasts as long as it does.
    bool moving = relocating[kAxisX] || relocating[kAxisY] || container->getActionByTag(kContentOffsetTag);
    if (!moving) {
        relocateCheckScheduled = false;
        unschedule(&QVScrollLayer::checkRelocateScroll);
    }
}

void QVScrollLayer::notifyScroll()
{
    containerDidScroll();
    if (delegate)
        delegate->scrollLayerDidScroll(this);
}

void QVScrollLayer::setContentOffset(const Point& offset, bool animated)
{
    // Stopping the actions also drops the callbacks that would clear the flags. Without the reset
    // by hand, relocate would refuse these axes from then on.
    container->stopAllActions();
    relocating[kAxisX] = relocating[kAxisY] = false;
    if (animated) {
        Point distance = offset - container->getPosition();
        // The longer axis sets the time: a distance of (300, -800) takes 800 / 400 = 2 seconds.
        float seconds = std::max(std::fabs(distance.x), std::fabs(distance.y)) / kContentOffsetSpeed;
        engine::Sequence* move = engine::Sequence::create(
            engine::EaseOut::create(engine::MoveTo::create(seconds, offset), kContentOffsetEaseRate),
            engine::CallFunc::create(this, &QVScrollLayer::checkShouldRelocate));
        move->setTag(kContentOffsetTag);
        container->runAction(move);
        scheduleRelocateCheck();
        return;
    }
    container->setPosition(offset);
    checkShouldRelocate();
    // The check is no longer needed unless checkShouldRelocate has just started a spring-back.
    if (relocateCheckScheduled && !relocating[kAxisX] && !relocating[kAxisY]) {
        relocateCheckScheduled = false;
        unschedule(&QVScrollLayer::checkRelocateScroll);
    }
    notifyScroll();
}

bool QVScrollLayer::onTouchBegan(engine::Touch* touch)
{
    if (style == kQVScrollLayerStyleNone)
        return false;
    const Point location = touch->getLocation();
    if (!acceptsTouchAt(location))
        return false;
    lastTouchPoint = location;
    dragging = false;
    unschedule(&QVScrollLayer::scrollDecelerating);
    // The stopped action can't reach its closing checkShouldRelocate, so the next line makes that
    // call in its place.
    container->stopActionByTag(kContentOffsetTag);
    checkShouldRelocate();
    return startDragClock();
}

// Returns the part of a finger movement the content follows: all of it inside the range, less the
// further it is past an edge, and none when the content fits the bound. With a bound of 400 and
// quarter bounces the room is 100. At an overshoot of 20 the factor is 0.8 * 0.5 = 0.4, limited to
// 0.25, so 10 points become 2.5; at 80 it is 0.1, giving 1 point.
float QVScrollLayer::dampedDragDelta(Axis axis, float delta) const
{
    const float bound = along(boundSize, axis);
    if (along(getContentSize(), axis) <= bound)
        return 0;
    const float offset = along(container->getPosition(), axis);
    const float lowest = minOffset(axis);
    bool pushingOut = (offset >= 0 && delta > 0) || (offset <= lowest && delta < 0);
    if (!pushingOut)
        return delta;
    const float fraction = bounceFraction();
    // Also keeps the division by room below from dividing by zero.
    if (fraction <= 0)
        return 0;
    const float room = fraction * bound;
    const float overshoot = offset >= 0 ? offset : lowest - offset;
    float factor = std::max(room - overshoot, 0.f) / room;
    if (bounces == kQVScrollLayerBouncesQuarter)
        factor *= 0.5f;
    const float cap = along(maxBounceDistance, axis);
    if (cap >= 0)
        factor = std::min(factor, cap / bound);
    return delta * std::min(factor, fraction);
}

// Without bounces the offset stays in the rest range. A cap of 30 widens -700 .. 0 to -730 .. 30,
// and a negative cap leaves the offset to the damping alone.
float QVScrollLayer::clampDragOffset(Axis axis, float offset) const
{
    float limit = 0;
    if (bounceFraction() > 0) {
        limit = along(maxBounceDistance, axis);
        if (limit < 0)
            return offset;
    }
    return std::clamp(offset, lowestRest(axis) - limit, limit);
}

void QVScrollLayer::onTouchMoved(engine::Touch* touch)
{
    // A drag begins with the first move, not with the touch, so a plain tap reports neither a
    // beginning nor an end.
    if (!dragging) {
        dragging = true;
        if (delegate)
            delegate->scrollLayerWillBeginDragging(this);
    }
    const Point location = touch->getLocation();
    Point delta = location - lastTouchPoint;
    lastTouchPoint = location;
    if (style == kQVScrollLayerStyleHorizontal)
        delta.y = 0;
    else if (style == kQVScrollLayerStyleVertical)
        delta.x = 0;
    delta = Point(dampedDragDelta(kAxisX, delta.x), dampedDragDelta(kAxisY, delta.y));
    Point offset = container->getPosition() + delta;
    container->setPosition(clampDragOffset(kAxisX, offset.x), clampDragOffset(kAxisY, offset.y));
    if (clockDragMove(delta))
        notifyScroll();
}

void QVScrollLayer::onTouchEnded(engine::Touch*)
{
    if (!dragging)
        return;
    dragging = false;
    if (std::optional<Point> measured = releaseVelocity())
        velocity = *measured;
    // From here the fling moves the container. Content still beyond an edge isn't forgotten:
    // brakeBeyondEdge starts a new spring-back once it is slow enough.
    if (relocating[kAxisX] || relocating[kAxisY]) {
        container->stopAllActions();
        relocating[kAxisX] = relocating[kAxisY] = false;
    }
    if (delegate) {
        bool willDecelerate = std::fabs(velocity.x) >= kStoppedSpeed || std::fabs(velocity.y) >= kStoppedSpeed;
        delegate->scrollLayerDidEndDragging(this, willDecelerate);
    }
    // Makes brakeBeyondEdge work out a fresh braking value for each axis.
    deceleration = Point(-1, -1);
    // Scheduled even at zero velocity, since the first tick is what springs back content released
    // beyond an edge.
    schedule(&QVScrollLayer::scrollDecelerating);
}

void QVScrollLayer::onTouchCancelled(engine::Touch* touch)
{
    onTouchEnded(touch);
}

// Slows an axis that is past its edge and hands it to the spring-back. Braking is speed² / (2 *
// room left): at 2000 points per second with 80 points left it is 4000000 / 160 = 25000, while 400
// gives 1000 and is raised to the minimum of 10000. The value is kept for later ticks. With no
// room left it stays negative, which stops the axis at once.
void QVScrollLayer::brakeBeyondEdge(Axis axis, float dt)
{
    float speed = along(velocity, axis);
    if (along(deceleration, axis) < 0) {
        // Enough to stop within the room left, and never gentler than the minimum.
        const float offset = along(container->getPosition(), axis);
        const float lowest = lowestRest(axis);
        const float overshoot = offset < lowest ? lowest - offset : offset;
        const float roomLeft = bounceRoom(axis) - overshoot;
        if (roomLeft > 0)
            setAlong(deceleration, axis, std::max(speed * speed / (2 * roomLeft), kMinEdgeBraking));
    }
    const float braking = along(deceleration, axis);
    if (braking <= 0)
        speed = 0;
    else if (speed > 0)
        speed = std::max(speed - braking * dt, 0.f);
    else
        speed = std::min(speed + braking * dt, 0.f);
    if (std::fabs(speed) <= kSpringBackSpeed) {
        speed = 0;
        if (!relocating[axis])
            relocate(axis, true);
    }
    setAlong(velocity, axis, speed);
}

void QVScrollLayer::scrollDecelerating(float dt)
{
    // Taken once, before the move, so that in one tick an axis gets either edge braking or
    // friction, not both.
    const bool outOfRange[] = {isOutOfRange(kAxisX), isOutOfRange(kAxisY)};
    for (Axis axis : {kAxisX, kAxisY}) {
        if (outOfRange[axis])
            brakeBeyondEdge(axis, dt);
    }
    // Both axes must be slow, so one that has stopped waits here while the other still flings.
    if (std::fabs(velocity.x) <= kStoppedSpeed && std::fabs(velocity.y) <= kStoppedSpeed) {
        unschedule(&QVScrollLayer::scrollDecelerating);
        notifyScroll();
        return;
    }
    Point offset = container->getPosition() + velocity * dt;
    for (Axis axis : {kAxisX, kAxisY}) {
        const float room = bounceRoom(axis);
        // Even a fast fling or a long frame can't pass the bounce room: with a lowest rest of -700
        // and room of 100, the offset stays in -800 .. 100.
        setAlong(offset, axis, std::clamp(along(offset, axis), lowestRest(axis) - room, room));
    }
    container->setPosition(offset);
    // Friction is per frame, whatever the frame's length.
    for (Axis axis : {kAxisX, kAxisY}) {
        // At the normal rate a velocity of 1000 becomes 950 after one frame and 902.5 after two.
        if (!outOfRange[axis])
            setAlong(velocity, axis, along(velocity, axis) * decelerationRateValue());
    }
    notifyScroll();
}

} // namespace quenvale
