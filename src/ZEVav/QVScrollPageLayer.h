// QVScrollPageLayer: a row (or column) of equally sized pages that the player swipes
// between; after every drag the pages snap in 0.7 s so that one page sits centred in the
// visible rectangle (the bound). A quick flick (350 points per second or more) goes on to
// the next page even when the drag was short. Like the scroll layer, a container node holds
// the pages, its position is the offset, and drawing can be clipped to the bound.
//
// Horizontal geometry (vertical alike with heights): page p rests at x = bound width / 2 -
// page width / 2 - p x page width; page 0 at x0, the last page at minOffsetX.
#pragma once

#include "ZEVav/QVBoundLayer.h"

namespace quenvale {

class QVScrollPageLayerDelegate;

/// Any other value lays out no pages, moves nothing and stays on page 0.
enum QVScrollPageLayerStyle {
    kQVScrollPageLayerStyleHorizontal = 1,
    kQVScrollPageLayerStyleVertical = 2,
};

class QVScrollPageLayer : public QVBoundLayer {
public:
    /// Autoreleased; null when initialisation fails. The bound defaults to the window, the
    /// page to the bound, and there is one page unless told.
    static QVScrollPageLayer* create();
    static QVScrollPageLayer* create(const engine::Size& boundSize);
    static QVScrollPageLayer* create(const engine::Size& boundSize, const engine::Size& pageSize);
    static QVScrollPageLayer* create(const engine::Size& boundSize, const engine::Size& pageSize, int numberOfPage);
    ~QVScrollPageLayer() override;

    bool init() override;
    virtual bool init(const engine::Size& boundSize);
    virtual bool init(const engine::Size& boundSize, const engine::Size& pageSize);
    virtual bool init(const engine::Size& boundSize, const engine::Size& pageSize, int numberOfPage);

    /// Both set the bound (sizes <= 0 become 1) and, unless a drag is on, put the current
    /// page back at rest.
    void setBoundSize(const engine::Size& size);
    void setContentSize(const engine::Size& size) override;
    /// A negative count becomes 0; the current page stays within the pages there are.
    void setNumberOfPage(int count);
    void setPageSize(const engine::Size& size);
    void setStyle(QVScrollPageLayerStyle value);
    /// Clamped to 0 .. N - 1 (0 without pages); animated snaps like a drag's end.
    void scrollToPage(int page, bool animated);
    void setPage(int page) { scrollToPage(page, false); }
    /// Eases the pages to page (clamped) in 0.7 s; the current page changes at once.
    void moveToPage(int page);
    /// Strength and reach of the damping past the first and last page; clamped to 0 .. 1.
    void setBouncesRate(float rate);
    void setScrollEnabled(bool enabled) { scrollEnabled = enabled; }
    void setDelegate(QVScrollPageLayerDelegate* value) { delegate = value; }

    int getPage() const { return page; }
    int getNumberOfPage() const { return numberOfPage; }
    const engine::Size& getPageSize() const { return pageSize; }
    const engine::Size& getBoundSize() const { return boundSize; }
    QVScrollPageLayerStyle getStyle() const { return style; }
    float getBouncesRate() const { return bouncesRate; }
    bool getScrollEnabled() const { return scrollEnabled; }
    QVScrollPageLayerDelegate* getDelegate() const { return delegate; }
    bool isDragging() const { return dragging; }
    /// Points per second of the last drag when it ended.
    const engine::Point& getVelocity() const { return velocity; }

    /// The container's rest position for page (clamped); the origin for unknown styles.
    engine::Point positionForPage(int page) const;
    /// The page nearest to a container position, switching halfway between rest
    /// positions (after half the bound when pages are wider than the bound).
    int pageForPosition(const engine::Point& position) const;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    QVScrollPageLayer() = default;

private:
    bool isLaidOut() const;
    int clampPage(int value) const;
    // Along the style's axis: the bound, a page, and the first and last rest positions.
    float boundLength() const;
    float pageLength() const;
    float firstRest() const;
    float lastRest() const;
    void layoutContainer();
    void restUnlessDragging();
    float dampedDragDelta(float position, float delta) const;
    void checkingScroll(float dt);
    void didMoveToPage(engine::Ref* page);
    void notifyScroll();

    engine::Size pageSize;
    int numberOfPage = 0;
    int page = 0;
    QVScrollPageLayerStyle style = kQVScrollPageLayerStyleHorizontal;
    float bouncesRate = 0.5f;
    bool scrollEnabled = true;
    QVScrollPageLayerDelegate* delegate = nullptr;

    bool dragging = false;
    engine::Point lastTouchPoint;
    engine::Point velocity;
    bool scrollCheckScheduled = false;
};

} // namespace quenvale
