// QVScrollLayer: a scrolling view. A fixed visible rectangle (the bound) shows part of a
// larger content node (the container) that the player drags, flings and bounces: a drag
// past an edge is damped like a rubber band, a released drag keeps its velocity and slows
// down frame by frame, and content left beyond an edge springs back in 0.8 s. Drawing can
// be clipped to the bound, also inside another clipping layer.
//
// The content offset is the container's position in the layer (points): 0 shows the
// container's origin at the bound's origin, and scrolling towards the end of the content
// makes it negative. On each axis minOffset = bound size - content size; the offset rests
// in minOffset .. 0, or at 0 alone when the content is smaller than the bound.
#pragma once

#include "ZEVav/QVBoundLayer.h"

namespace quenvale {

class QVScrollLayerDelegate;

enum QVScrollLayerStyle {
    kQVScrollLayerStyleNone = 0,        // touches are not claimed
    kQVScrollLayerStyleHorizontal = 1,  // the vertical part of a drag is dropped
    kQVScrollLayerStyleVertical = 2,    // the horizontal part of a drag is dropped
    kQVScrollLayerStyleBoth = 3,
};

/// Room to bounce past an edge: none, a quarter or half of the bound on that axis.
enum QVScrollLayerBounces {
    kQVScrollLayerBouncesNone = 0,
    kQVScrollLayerBouncesQuarter = 1,
    kQVScrollLayerBouncesHalf = 2,
};

/// How much of a fling's velocity is kept each frame: 0.95, 0.9, 0.8, 0.65. Its own int
/// type, so that an unknown value stored by a caller is a value (read as Normal), not UB.
enum QVScrollLayerDecelerationRate : int {
    kQVScrollLayerDecelerationRateNormal = 0,
    kQVScrollLayerDecelerationRateFast = 1,
    kQVScrollLayerDecelerationRateFaster = 2,
    kQVScrollLayerDecelerationRateFastest = 3,
};

class QVScrollLayer : public QVBoundLayer {
public:
    /// Autoreleased; null when initialisation fails. The content is the bound's size
    /// unless given.
    static QVScrollLayer* create(const engine::Size& boundSize);
    static QVScrollLayer* create(const engine::Size& boundSize, const engine::Size& contentSize);
    ~QVScrollLayer() override;

    using engine::Layer::init;
    virtual bool init(const engine::Size& boundSize);
    virtual bool init(const engine::Size& boundSize, const engine::Size& contentSize);

    /// The visible size; sizes <= 0 become 1, and the content moves back into its rest
    /// range at once.
    virtual void setBoundSize(const engine::Size& size);
    virtual const engine::Size& getBoundSize() const { return boundSize; }
    /// The container's size, with the same rules as the bound's.
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const override;
    engine::Point getContentOffset() const;

    /// Animated: eases out at 400 points per second, then springs back if left beyond
    /// an edge. Stops any spring-back that was running.
    void setContentOffset(const engine::Point& offset, bool animated);

    void setDelegate(QVScrollLayerDelegate* value) { delegate = value; }
    QVScrollLayerDelegate* getDelegate() const { return delegate; }
    void setStyle(QVScrollLayerStyle value) { style = value; }
    QVScrollLayerStyle getStyle() const { return style; }
    void setDecelerationRate(QVScrollLayerDecelerationRate value) { decelerationRate = value; }
    QVScrollLayerDecelerationRate getDecelerationRate() const { return decelerationRate; }
    void setBounces(QVScrollLayerBounces value) { bounces = value; }
    QVScrollLayerBounces getBounces() const { return bounces; }
    /// Points; a value >= 0 caps the bounce room on that axis, a negative one lifts the cap.
    void setMaxBounceDistanceX(float distance) { maxBounceDistance.x = distance; }
    float getMaxBounceDistanceX() const { return maxBounceDistance.x; }
    void setMaxBounceDistanceY(float distance) { maxBounceDistance.y = distance; }
    float getMaxBounceDistanceY() const { return maxBounceDistance.y; }
    bool getClipTopBounds() const { return getClipToBounds(); }
    bool isDragging() const { return dragging; }
    /// Points per second, as measured when the last drag ended and slowed since.
    const engine::Point& getVelocity() const { return velocity; }

    float minOffsetX() const;
    float minOffsetY() const;
    /// True when the content lies outside its rest range on that axis and no spring-back
    /// runs there yet.
    bool shouldRelocateX() const;
    bool shouldRelocateY() const;
    /// Springs back (animated) every axis that should.
    void checkShouldRelocate();
    void relocateContainerX(bool animated);
    void relocateContainerY(bool animated);
    /// The velocity kept per frame while flinging inside the rest range.
    float decelerationRateValue() const;
    /// After every change of the offset; for subclasses.
    virtual void containerDidScroll() {}

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    QVScrollLayer() = default;

private:
    enum Axis { kAxisX = 0, kAxisY = 1 };

    float minOffset(Axis axis) const;
    float lowestRest(Axis axis) const;
    bool isOutOfRange(Axis axis) const;
    bool shouldRelocate(Axis axis) const;
    float bounceFraction() const;
    float bounceRoom(Axis axis) const;
    void relocate(Axis axis, bool animated);
    void relocateImmediately();
    void didRelocatedX();
    void didRelocatedY();
    void scheduleRelocateCheck();
    void checkRelocateScroll(float dt);
    void notifyScroll();
    float dampedDragDelta(Axis axis, float delta) const;
    float clampDragOffset(Axis axis, float offset) const;
    void scrollDecelerating(float dt);
    void brakeBeyondEdge(Axis axis, float dt);

    QVScrollLayerStyle style = kQVScrollLayerStyleBoth;
    QVScrollLayerBounces bounces = kQVScrollLayerBouncesQuarter;
    QVScrollLayerDecelerationRate decelerationRate = kQVScrollLayerDecelerationRateNormal;
    engine::Point maxBounceDistance = engine::Point(-1, -1);
    QVScrollLayerDelegate* delegate = nullptr;

    bool dragging = false;
    engine::Point lastTouchPoint;
    engine::Point velocity;
    // Negative: not yet worked out for the axis since the drag ended.
    engine::Point deceleration = engine::Point(1, 1);
    bool relocating[2] = {false, false};
    bool relocateCheckScheduled = false;
};

} // namespace quenvale
