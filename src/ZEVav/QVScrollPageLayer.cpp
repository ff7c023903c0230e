/*
 * Turns drags into offsets of a container and eases it to one page's rest position on release.
 * Moves are damped past the first and last rest; the release then takes the velocity, picks the
 * nearest page or its neighbour, and starts a tagged snap through moveToPage. While that snap
 * runs, a scheduled check reports scrolling to the delegate. Changes of size, style or page count
 * put the current page back at rest, except during a drag. Layout and touches need the container
 * that init attaches.
 */
#include "ZEVav/QVScrollPageLayer.h"

#include <algorithm>
#include <cmath>

#include "ZEVav/QVScrollPageLayerDelegate.h"
#include "engine/actions/CallFuncO.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Integer.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

using engine::Point;
using engine::Size;

namespace quenvale {

namespace {

// Marks the snap so that moveToPage can stop an earlier one and checkingScroll can see whether it
// still runs.
constexpr int kMoveToPageTag = 10;
constexpr float kMoveToPageSeconds = 0.7f;
constexpr float kScrollCheckInterval = 1 / 30.f;
constexpr float kFlickSpeed = 350;  // points per second that carry a drag on to the next page

} // namespace

QVScrollPageLayer* QVScrollPageLayer::create()
{
    return create(engine::Director::getInstance()->getWinSize());
}

QVScrollPageLayer* QVScrollPageLayer::create(const Size& boundSize)
{
    return create(boundSize, boundSize);
}

QVScrollPageLayer* QVScrollPageLayer::create(const Size& boundSize, const Size& pageSize)
{
    return create(boundSize, pageSize, 1);
}

QVScrollPageLayer* QVScrollPageLayer::create(const Size& boundSize, const Size& pageSize, int numberOfPage)
{
    auto* layer = new QVScrollPageLayer();
    return engine::autoreleasedIfInitialized(layer, layer->init(boundSize, pageSize, numberOfPage));
}

QVScrollPageLayer::~QVScrollPageLayer() = default;

bool QVScrollPageLayer::init()
{
    return init(engine::Director::getInstance()->getWinSize());
}

bool QVScrollPageLayer::init(const Size& bound)
{
    return init(bound, bound);
}

bool QVScrollPageLayer::init(const Size& bound, const Size& page)
{
    return init(bound, page, 1);
}

bool QVScrollPageLayer::init(const Size& bound, const Size& pageSizeValue, int count)
{
    if (!Layer::init())
        return false;
    boundSize = atLeastOne(bound);
    // Calls the Node version directly, because this class's setContentSize leads to setBoundSize,
    // which would try to place pages not yet set up.
    Node::setContentSize(boundSize);
    pageSize = pageSizeValue;
    numberOfPage = std::max(count, 0);
    page = 0;
    attachContainer();
    // Needs the container from the line before, and the page size and count set above.
    layoutContainer();
    container->setPosition(positionForPage(0));
    return true;
}

bool QVScrollPageLayer::isLaidOut() const
{
    return style == kQVScrollPageLayerStyleHorizontal || style == kQVScrollPageLayerStyleVertical;
}

float QVScrollPageLayer::boundLength() const
{
    return style == kQVScrollPageLayerStyleVertical ? boundSize.height : boundSize.width;
}

float QVScrollPageLayer::pageLength() const
{
    return style == kQVScrollPageLayerStyleVertical ? pageSize.height : pageSize.width;
}

// The offset that centres page 0: a bound of 320 and a page of 200 give 160 - 100 = 60.
float QVScrollPageLayer::firstRest() const
{
    return boundLength() / 2 - pageLength() / 2;
}

float QVScrollPageLayer::lastRest() const
{
    // Offsets fall as pages rise: with a first rest of 60, three pages of 200 end at 60 - 400 =
    // -340. Without pages both limits are the same.
    return numberOfPage <= 0 ? firstRest() : firstRest() - (numberOfPage - 1) * pageLength();
}

int QVScrollPageLayer::clampPage(int value) const
{
    return numberOfPage <= 0 ? 0 : std::clamp(value, 0, numberOfPage - 1);
}

Point QVScrollPageLayer::positionForPage(int value) const
{
    float rest = firstRest() - clampPage(value) * pageLength();
    if (style == kQVScrollPageLayerStyleHorizontal)
        return Point(rest, 0);
    if (style == kQVScrollPageLayerStyleVertical)
        return Point(0, rest);
    return Point();
}

// Inverts positionForPage. With bound and page both 320 and three pages, the rests are 0, -320 and
// -640 and halfway is -160. An offset of -200 gives int(40 / 320) + 1 = page 1, and -500 gives
// int(340 / 320) + 1 = page 2.
int QVScrollPageLayer::pageForPosition(const Point& position) const
{
    if (!isLaidOut() || numberOfPage <= 0 || pageLength() <= 0)
        return 0;
    const float e = style == kQVScrollPageLayerStyleVertical ? position.y : position.x;
    // The ends are settled first, so overshoot past either one cannot yield a page outside the
    // range.
    if (e <= lastRest())
        return numberOfPage - 1;
    if (e >= firstRest())
        return 0;
    const float halfway = firstRest() - std::min(pageLength(), boundLength()) / 2;
    if (e > halfway)
        return 0;
    return int((halfway - e) / pageLength()) + 1;
}

void QVScrollPageLayer::layoutContainer()
{
    if (style == kQVScrollPageLayerStyleHorizontal)
        container->setContentSize(Size(numberOfPage * pageSize.width, pageSize.height));
    else if (style == kQVScrollPageLayerStyleVertical)
        container->setContentSize(Size(pageSize.width, numberOfPage * pageSize.height));
}

void QVScrollPageLayer::restUnlessDragging()
{
    // During a drag the container stays under the finger; the snap on release uses the new sizes.
    if (dragging)
        return;
    container->setPosition(positionForPage(page));
    notifyScroll();
}

void QVScrollPageLayer::setBoundSize(const Size& size)
{
    boundSize = atLeastOne(size);
    // Going through this class's own setContentSize here would call setBoundSize again without
    // end.
    Node::setContentSize(boundSize);
    // Before init has attached a container there is nothing to place.
    if (container)
        restUnlessDragging();
}

void QVScrollPageLayer::setContentSize(const Size& size)
{
    setBoundSize(size);
}

void QVScrollPageLayer::setNumberOfPage(int count)
{
    numberOfPage = std::max(count, 0);
    // Cutting five pages to three while on page 4 leaves page 2; a count of 0 leaves page 0.
    if (page >= numberOfPage)
        page = std::max(numberOfPage - 1, 0);
    layoutContainer();
    restUnlessDragging();
}

void QVScrollPageLayer::setPageSize(const Size& size)
{
    pageSize = size;
    layoutContainer();
    restUnlessDragging();
}

void QVScrollPageLayer::setStyle(QVScrollPageLayerStyle value)
{
    style = value;
    layoutContainer();
    restUnlessDragging();
}

void QVScrollPageLayer::setBouncesRate(float rate)
{
    bouncesRate = std::clamp(rate, 0.f, 1.f);
}

void QVScrollPageLayer::scrollToPage(int value, bool animated)
{
    page = clampPage(value);
    if (animated) {
        moveToPage(page);
        return;
    }
    container->setPosition(positionForPage(page));
    notifyScroll();
}

void QVScrollPageLayer::moveToPage(int value)
{
    const int target = clampPage(value);
    if (delegate)
        delegate->scrollPageLayerWillMoveToPage(this, target);
    // A snap still on its way would land afterwards and report the page it was going to.
    container->stopActionByTag(kMoveToPageTag);
    // The callback runs only after the move has finished, so a snap that is stopped never reports
    // a landing. The target travels with it as an Integer, since page may have changed by then.
    engine::Sequence* snap = engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(kMoveToPageSeconds, positionForPage(target))),
        engine::CallFuncO::create(this, &QVScrollPageLayer::didMoveToPage, engine::Integer::create(target)));
    snap->setTag(kMoveToPageTag);
    container->runAction(snap);
    // Set before the movement is over, so getPage already names the destination during the snap.
    page = target;
    // The flag keeps a second snap from scheduling the check twice; without a delegate there is
    // nobody to report to.
    if (!scrollCheckScheduled && delegate) {
        scrollCheckScheduled = true;
        schedule(&QVScrollPageLayer::checkingScroll, kScrollCheckInterval);
    }
}

void QVScrollPageLayer::checkingScroll(float)
{
    if (container->getActionByTag(kMoveToPageTag)) {
        notifyScroll();
        return;
    }
    // The check ends itself once no tagged snap is left, and clearing the flag lets the next
    // moveToPage schedule it again.
    scrollCheckScheduled = false;
    unschedule(&QVScrollPageLayer::checkingScroll);
}

void QVScrollPageLayer::didMoveToPage(engine::Ref* value)
{
    if (delegate)
        delegate->scrollPageLayerDidMoveToPage(this, static_cast<engine::Integer*>(value)->getValue());
}

void QVScrollPageLayer::notifyScroll()
{
    if (delegate)
        delegate->scrollPageLayerDidScroll(this);
}

bool QVScrollPageLayer::onTouchBegan(engine::Touch* touch)
{
    if (!scrollEnabled)
        return false;
    const Point location = touch->getLocation();
    if (!acceptsTouchAt(location))
        return false;
    lastTouchPoint = location;
    if (!startDragClock())
        return false;
    // The drag counts as begun only at the first onTouchMoved, which then tells the delegate once.
    dragging = false;
    return true;
}

// Shortens only movement that leads outward past an end; the way back keeps its full delta. With a
// reach of 320 and a rate of 0.8, an overshoot of 160 scales the delta by min(160 / 320, 0.8) =
// 0.5. Past 0.8 x 320 = 256 the pages stop following.
float QVScrollPageLayer::dampedDragDelta(float position, float delta) const
{
    const float moved = position + delta;
    float overshoot = 0;
    if (delta > 0 && moved > firstRest())
        overshoot = moved - firstRest();
    else if (delta < 0 && moved < lastRest())
        overshoot = lastRest() - moved;
    else
        return delta;
    const float reach = std::min(boundLength(), pageLength());
    // A reach of 0 must be caught here, as the next line divides by it.
    if (reach == 0 || overshoot > bouncesRate * reach)
        return 0;
    return delta * std::min(std::max(reach - overshoot, 0.f) / reach, bouncesRate);
}

void QVScrollPageLayer::onTouchMoved(engine::Touch* touch)
{
    if (!scrollEnabled || numberOfPage <= 0)
        return;
    if (!dragging) {
        dragging = true;
        if (delegate)
            delegate->scrollPageLayerWillBeginDragging(this);
    }
    const Point location = touch->getLocation();
    Point delta = location - lastTouchPoint;
    // Taken from the finger even when the pages moved less, so each delta covers just the latest
    // movement.
    lastTouchPoint = location;
    Point position = container->getPosition();
    if (style == kQVScrollPageLayerStyleHorizontal) {
        delta = Point(dampedDragDelta(position.x, delta.x), 0);
        container->setPosition(position + delta);
    } else if (style == kQVScrollPageLayerStyleVertical) {
        delta = Point(0, dampedDragDelta(position.y, delta.y));
        container->setPosition(position + delta);
    } else {
        delta = Point();
    }
    // The clock is given the distance applied to the container, not the finger's travel.
    if (clockDragMove(delta))
        notifyScroll();
}

void QVScrollPageLayer::onTouchEnded(engine::Touch*)
{
    dragging = false;
    // Without a measured velocity the speed is zero, so the release cannot count as a flick.
    velocity = releaseVelocity().value_or(Point());
    if (delegate)
        delegate->scrollPageLayerDidEndDragging(this);

    const Point position = container->getPosition();
    const int nearest = pageForPosition(position);
    const Point rest = positionForPage(nearest);
    // Ends any snap under way together with its check. The flag must be cleared too, or moveToPage
    // would take the check as still scheduled and not start it again.
    container->stopAllActions();
    unschedule(&QVScrollPageLayer::checkingScroll);
    scrollCheckScheduled = false;

    int target = nearest;
    if (isLaidOut()) {
        const bool vertical = style == kQVScrollPageLayerStyleVertical;
        const float at = vertical ? position.y : position.x;
        const float restAt = vertical ? rest.y : rest.x;
        const float speed = vertical ? velocity.y : velocity.x;
        // A flick counts only when it points away from the nearest rest. With rests at 0 and -320,
        // a release at -50 with speed -400 goes from page 0 to page 1. A release at -200 is
        // already nearest to page 1 and stays with it, so one flick does not skip a page.
        if (at < restAt && speed < 0 && std::fabs(speed) >= kFlickSpeed)
            target = nearest + 1;
        else if (at > restAt && speed > 0 && std::fabs(speed) >= kFlickSpeed)
            target = nearest - 1;
    }
    // The target may be -1 or one past the last page here; moveToPage clamps it.
    moveToPage(target);
}

void QVScrollPageLayer::onTouchCancelled(engine::Touch* touch)
{
    // A cancelled touch snaps as well, otherwise the pages could stay between two rests.
    onTouchEnded(touch);
}

} // namespace quenvale
