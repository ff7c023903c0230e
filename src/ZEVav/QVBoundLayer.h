// QVBoundLayer: what the scroll layer and the page layer have in common. A fixed visible
// rectangle (the bound) shows a container node whose position is the content's offset;
// children added to the layer go into the container, drawing can be clipped to the bound
// (also inside another clipping layer), and a drag's release velocity is measured from the
// touch times of its last move.
#pragma once

#include <optional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Renderer;
}

namespace quenvale {

class QVBoundLayer : public engine::Layer {
public:
    ~QVBoundLayer() override;

    engine::Node* getContainer() const { return container.get(); }
    /// Into the container: the node moves with the content.
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    /// Onto the layer itself: the node stays put.
    virtual void addChildToBound(engine::Node* child);
    virtual void addChildToBound(engine::Node* child, int zOrder);
    virtual void addChildToBound(engine::Node* child, int zOrder, int tag);

    void setClipToBounds(bool clip) { clipToBounds = clip; }
    bool getClipToBounds() const { return clipToBounds; }
    /// Re-registers the touch handler when the value changes.
    void setSwallowTouch(bool swallow);
    bool getSwallowTouch() const { return swallowTouch; }
    /// The bound in world points, with the scales of the layer and its ancestors.
    engine::Rect getViewRect() const;

    /// Clips to the view rectangle when clipping is on (within any enclosing clip).
    virtual void beforeDraw(engine::Renderer& renderer);
    virtual void afterDraw(engine::Renderer& renderer);

    void registerWithTouchDispatcher() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

    /// The bound of node in world points: its origin converted, the sizes scaled by the
    /// product of the node's and its ancestors' scales (a flipped axis made positive).
    static engine::Rect viewRectOf(const engine::Node* node, const engine::Size& bound);
    /// Now, for touch time stamps; false and the line "error in gettimeofday" when the
    /// clock gives no usable time.
    static bool readTouchTime(double& seconds);

protected:
    QVBoundLayer() = default;

    static engine::Size atLeastOne(const engine::Size& size);
    /// Makes the container and takes single touches ahead of menus (priority -100).
    void attachContainer();
    /// A touch at this world location may start a drag: anywhere unless clipped, then
    /// only inside the bound.
    bool acceptsTouchAt(const engine::Point& location) const;

    /// At a touch's start; false when the clock gives no time (the touch is refused).
    bool startDragClock();
    /// After a move by delta (as applied); true when its time was taken.
    bool clockDragMove(const engine::Point& delta);
    /// At a drag's end: the last move's delta over the time since the event before it, in
    /// points per second (a delta per second when no move was timed); none when no time
    /// passed.
    std::optional<engine::Point> releaseVelocity();

    engine::RefPtr<engine::Node> container;
    engine::Size boundSize;

private:
    bool clipToBounds = false;
    bool swallowTouch = true;
    bool scissorPushed = false;
    engine::Point lastDelta;
    // Seconds since 1970; the last move's time is absent until a drag moves.
    double previousEventTime = 0;
    std::optional<double> lastMoveTime;
};

} // namespace quenvale
