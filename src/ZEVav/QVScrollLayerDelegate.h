// QVScrollLayerDelegate: told by a scroll layer when its content moves and when a drag
// starts and ends. The layer does not own it.
#pragma once

namespace quenvale {

class QVScrollLayer;

class QVScrollLayerDelegate {
public:
    virtual ~QVScrollLayerDelegate() = default;
    /// After every change of the content offset (drags, flings, spring-backs, animations).
    virtual void scrollLayerDidScroll(QVScrollLayer* layer) = 0;
    /// On the first movement of a touch.
    virtual void scrollLayerWillBeginDragging(QVScrollLayer* layer) = 0;
    /// When the finger leaves; willDecelerate is true when the content goes on moving.
    virtual void scrollLayerDidEndDragging(QVScrollLayer* layer, bool willDecelerate) = 0;
};

} // namespace quenvale
