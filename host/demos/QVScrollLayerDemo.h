// QVScrollLayerDemo: one screen of the toolkit's scrolling layers, to look at and play
// with: three swipeable pages at the top, a field of tiles that scrolls both ways with a
// smaller clipped list nested inside it, and a table of 40 rows that reports the row
// tapped. Every layer clips to its bound.
#pragma once

#include "ZEVav/QVScrollPageLayerDelegate.h"
#include "ZEVav/QVTableLayerDataSource.h"
#include "ZEVav/QVTableLayerDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Scene;
}

namespace quenvale {

class QVScrollLayer;
class QVScrollPageLayer;
class QVTableLayer;

class QVScrollLayerDemo : public engine::Layer,
                          public QVScrollPageLayerDelegate,
                          public QVTableLayerDataSource,
                          public QVTableLayerDelegate {
public:
    static constexpr int kRows = 40;
    static constexpr float kRowHeight = 52;

    /// Autoreleased scene holding the demo.
    static engine::Scene* scene();
    /// Autoreleased; null when a layer cannot be made.
    static QVScrollLayerDemo* create();
    bool init() override;

    QVScrollPageLayer* getPages() const { return pages; }
    QVScrollLayer* getField() const { return field; }
    QVScrollLayer* getNestedList() const { return nestedList; }
    QVTableLayer* getTable() const { return table; }
    /// The row tapped last, or -1.
    int getTappedRow() const { return tappedRow; }

    void scrollPageLayerWillBeginDragging(QVScrollPageLayer*) override {}
    void scrollPageLayerDidEndDragging(QVScrollPageLayer*) override {}
    void scrollPageLayerWillMoveToPage(QVScrollPageLayer* layer, int page) override;
    void scrollPageLayerDidMoveToPage(QVScrollPageLayer*, int) override {}
    void scrollPageLayerDidScroll(QVScrollPageLayer*) override {}

    int numberOfRowsInTableLayer(QVTableLayer*) override { return kRows; }
    QVTableLayerCell* tableLayerCellForRow(QVTableLayer* layer, int row) override;
    float tableLayerHeightForRow(QVTableLayer*, int) override { return -1; }
    void tableLayerDidSelectRow(QVTableLayer* layer, int row) override;

private:
    QVScrollLayerDemo() = default;

    bool addPages();
    bool addField();
    bool addTable();
    engine::LabelTTF* addLabel(const char* text, float size, float x, float y);

    // Children of this layer, which outlives them; the layers do not retain their delegates.
    QVScrollPageLayer* pages = nullptr;
    QVScrollLayer* field = nullptr;
    QVScrollLayer* nestedList = nullptr;
    QVTableLayer* table = nullptr;
    engine::LabelTTF* pageLabel = nullptr;
    engine::LabelTTF* tapLabel = nullptr;
    int tappedRow = -1;
};

} // namespace quenvale
