/*
 * Gives a layer a bound, boundSize, to which it can clip both drawing and touches. Ordinary
 * children go into an inner container node, while addChildToBound attaches to the layer itself, so
 * attachContainer must run before the first addChild. startDragClock, clockDragMove and
 * releaseVelocity time a drag in that order through lastDelta, previousEventTime and lastMoveTime.
 * visit draws the subtree between beforeDraw and afterDraw, which push and pop the clip.
 */
#include "ZEVav/QVBoundLayer.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

using engine::Point;
using engine::Size;

namespace quenvale {

namespace {

constexpr int kTouchPriority = -100;

} // namespace

QVBoundLayer::~QVBoundLayer() = default;

// Corrects each side on its own: (0, 20) becomes (1, 20).
Size QVBoundLayer::atLeastOne(const Size& size)
{
    return Size(size.width <= 0 ? 1 : size.width, size.height <= 0 ? 1 : size.height);
}

void QVBoundLayer::attachContainer()
{
    container.reset(engine::Node::create());
    // The qualified call is needed: this class's own addChild would add the container to itself.
    Node::addChild(container.get(), 0, kInvalidTag);
    setTouchEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setAnchorPoint(Point(0, 0));
    ignoreAnchorPointForPosition(false);
}

void QVBoundLayer::addChild(engine::Node* child)
{
    container->addChild(child);
}

void QVBoundLayer::addChild(engine::Node* child, int zOrder)
{
    container->addChild(child, zOrder);
}

void QVBoundLayer::addChild(engine::Node* child, int zOrder, int tag)
{
    container->addChild(child, zOrder, tag);
}

void QVBoundLayer::addChildToBound(engine::Node* child)
{
    Node::addChild(child);
}

void QVBoundLayer::addChildToBound(engine::Node* child, int zOrder)
{
    Node::addChild(child, zOrder);
}

void QVBoundLayer::addChildToBound(engine::Node* child, int zOrder, int tag)
{
    Node::addChild(child, zOrder, tag);
}

void QVBoundLayer::setSwallowTouch(bool swallow)
{
    if (swallowTouch == swallow)
        return;
    swallowTouch = swallow;
    // The flag is handed over when the delegate is registered, so switching touches off and on
    // makes a registration with the new value.
    if (isTouchEnabled()) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void QVBoundLayer::registerWithTouchDispatcher()
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    if (getTouchMode() == TouchMode::OneByOne)
        touches->addTargetedDelegate(this, getTouchPriority(), swallowTouch);
    else
        touches->addStandardDelegate(this, getTouchPriority());
}

bool QVBoundLayer::acceptsTouchAt(const Point& location) const
{
    return !clipToBounds || engine::Rect(Point(), boundSize).containsPoint(convertToNodeSpace(location));
}

// Writes seconds even when it returns false, so the callers read into a local and store it only on
// success.
bool QVBoundLayer::readTouchTime(double& seconds)
{
    seconds = engine::now();
    if (std::isfinite(seconds) && seconds >= 0)
        return true;
    engine::log("error in gettimeofday");
    return false;
}

bool QVBoundLayer::startDragClock()
{
    double time = 0;
    if (!readTouchTime(time))
        return false;
    previousEventTime = time;
    lastMoveTime.reset();
    // A tap that never moves measures no speed, whatever the drag before it did.
    lastDelta = Point();
    return true;
}

bool QVBoundLayer::clockDragMove(const Point& delta)
{
    lastDelta = delta;
    double time = 0;
    if (!readTouchTime(time))
        return false;
    // Keeps the time at which the latest delta began. With a start at 10.0 and moves at 10.1 and
    // 10.2, it ends as 10.1.
    if (lastMoveTime)
        previousEventTime = *lastMoveTime;
    lastMoveTime = time;
    return true;
}

// Divides the last delta by the time since that delta began: (30, 0) begun at 10.1 and released at
// 10.25 gives about 200 per second. Without a move or a readable clock the divisor stays 1, so a
// plain tap gives zero. No elapsed time gives no velocity, which avoids a division by zero.
std::optional<Point> QVBoundLayer::releaseVelocity()
{
    float elapsed = 1;
    double time = 0;
    if (lastMoveTime && readTouchTime(time))
        elapsed = float(time - previousEventTime);
    lastMoveTime.reset();
    if (elapsed == 0)
        return std::nullopt;
    return lastDelta / elapsed;
}

engine::Rect QVBoundLayer::viewRectOf(const engine::Node* node, const Size& bound)
{
    Point origin = node->convertToWorldSpace(Point());
    float scaleX = 1;
    float scaleY = 1;
    for (const engine::Node* p = node; p; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A negative scale puts the origin on the far edge, so it is moved to keep the size positive:
    // origin 300, width 100 and scale -2 become origin 100 and width 200.
    if (scaleX < 0) {
        origin.x += scaleX * bound.width;
        scaleX = -scaleX;
    }
    if (scaleY < 0) {
        origin.y += scaleY * bound.height;
        scaleY = -scaleY;
    }
    return engine::Rect(origin, Size(bound.width * scaleX, bound.height * scaleY));
}

engine::Rect QVBoundLayer::getViewRect() const
{
    return viewRectOf(this, boundSize);
}

void QVBoundLayer::beforeDraw(engine::Renderer& renderer)
{
    if (!clipToBounds)
        return;
    // The renderer intersects with the clip already in force, so enclosing clippers nest.
    renderer.pushScissor(getViewRect());
    scissorPushed = true;
}

void QVBoundLayer::afterDraw(engine::Renderer& renderer)
{
    // Tests what beforeDraw did, not clipToBounds, so push and pop stay paired even if clipping is
    // switched while the children draw.
    if (!scissorPushed)
        return;
    renderer.popScissor();
    scissorPushed = false;
}

void QVBoundLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform)
{
    if (!isVisible())
        return;
    beforeDraw(renderer);
    visitChildrenAndSelf(renderer, parentTransform.concat(nodeToParentTransform()));
    afterDraw(renderer);
}

} // namespace quenvale
