// QVScrollPageLayerDelegate: told by a paged scroll layer about drags and page moves. The
// layer does not own it.
#pragma once

namespace quenvale {

class QVScrollPageLayer;

class QVScrollPageLayerDelegate {
public:
    virtual ~QVScrollPageLayerDelegate() = default;
    /// On the first movement of a touch.
    virtual void scrollPageLayerWillBeginDragging(QVScrollPageLayer* layer) = 0;
    /// When the finger leaves, before the pages snap.
    virtual void scrollPageLayerDidEndDragging(QVScrollPageLayer* layer) = 0;
    /// A snap to page starts (page already clamped to the pages there are).
    virtual void scrollPageLayerWillMoveToPage(QVScrollPageLayer* layer, int page) = 0;
    /// The snap to page has landed.
    virtual void scrollPageLayerDidMoveToPage(QVScrollPageLayer* layer, int page) = 0;
    /// The pages moved: during drags, snaps (every 1/30 s) and repositioning.
    virtual void scrollPageLayerDidScroll(QVScrollPageLayer* layer) = 0;
};

} // namespace quenvale
