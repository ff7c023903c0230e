// Node: the element of the scene graph. It has a position in its parent (of its anchor
// point, or of its origin when the anchor is ignored for positioning), a content size,
// scale, rotation (degrees, clockwise), a z-order among its siblings and a tag; it owns
// its children, carries a colour and an opacity that may cascade to them, runs actions
// and scheduled callbacks while it is on the stage, and draws itself and its children.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Scheduler.h"

namespace engine {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Autoreleased.
    static Node* create();
    ~Node() override;
    virtual bool init();

    // Geometry (points, in the parent's space).
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position; }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint; }
    Point getAnchorPointInPoints() const;
    /// true: the position places the node's origin; false: it places the anchor point.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor; }
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    /// The x scale; asserted equal to the y scale.
    float getScale() const;
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation; }
    /// The content rectangle in the parent's space.
    Rect boundingBox() const;

    // Children. Siblings draw in z-order; equal z-orders in the order they were added.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getParent() const { return parent; }
    const std::vector<RefPtr<Node>>& getChildren() const { return children; }
    size_t getChildrenCount() const { return children.size(); }
    /// The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    virtual void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeChild(Node* child, bool cleanup);
    void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    int getZOrder() const { return zOrder; }
    /// Changes the z-order, re-sorting among the siblings when there is a parent.
    virtual void setZOrder(int z);
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible; }
    /// Any object the game wants to keep with the node (retained).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject.get(); }

    // Colour and opacity. The displayed values are what is drawn: the node's own values
    // times those its parent passes down when the parent cascades.
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return color; }
    virtual const Color3B& getDisplayedColor() const { return displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return cascadeColor; }
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getOpacity() const { return opacity; }
    virtual uint8_t getDisplayedOpacity() const { return displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual void setOpacityModifyRGB(bool modify) { opacityModifyRGB = modify; }
    virtual bool isOpacityModifyRGB() const { return opacityModifyRGB; }

    // Stage hooks. Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops actions and scheduled callbacks, here and in every child.
    virtual void cleanup();
    bool isRunning() const { return running; }

    // Actions (through the director's action manager).
    /// Returns action; it starts at the next action step.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Scheduled callbacks (through the director's scheduler), paused while off stage.
    using ScheduleCallback = void (Node::*)(float);
    /// Every frame: calls update(dt).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    /// interval 0 = every frame; repeat counts the calls after the first; delay before the
    /// first call. Scheduling the same callback again replaces the old timer.
    template <typename T>
    void schedule(void (T::*callback)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0)
    {
        scheduleCallback(static_cast<ScheduleCallback>(callback), interval, repeat, delay);
    }
    template <typename T>
    void scheduleOnce(void (T::*callback)(float), float delay)
    {
        scheduleCallback(static_cast<ScheduleCallback>(callback), 0, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*callback)(float))
    {
        unscheduleCallback(static_cast<ScheduleCallback>(callback));
    }
    template <typename T>
    bool isScheduled(void (T::*callback)(float)) const
    {
        return isCallbackScheduled(static_cast<ScheduleCallback>(callback));
    }
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Spaces. World space is the scene's: design points, origin bottom-left.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    /// As above, with node points measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Drawing.
    /// Draws this node and its children; parentTransform maps the parent's space to world.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws the node's own content; transform maps node space to world space.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

protected:
    Node();

    /// Draws the children below zero, the node, then the others.
    void visitChildrenAndSelf(Renderer& renderer, const AffineTransform& transform);
    /// The colour to put on vertices: displayed colour and opacity, premultiplied when
    /// the content's alpha is.
    Color4B displayedColor4B(bool premultipliedAlpha) const;

private:
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    void scheduleCallback(ScheduleCallback callback, float interval, unsigned repeat, float delay);
    void unscheduleCallback(ScheduleCallback callback);
    bool isCallbackScheduled(ScheduleCallback callback) const;

    Point position;
    Point anchorPoint;
    Size contentSize;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    bool ignoreAnchor = false;
    int zOrder = 0;
    unsigned orderOfArrival = 0;
    int tag = kInvalidTag;
    bool visible = true;
    bool running = false;
    Node* parent = nullptr;
    std::vector<RefPtr<Node>> children;
    RefPtr<Ref> userObject;

    Color3B color;
    Color3B displayedColor;
    uint8_t opacity = 255;
    uint8_t displayedOpacity = 255;
    bool cascadeColor = false;
    bool cascadeOpacity = false;
    bool opacityModifyRGB = false;
};

} // namespace engine
