// QVTableLayer: a vertical list on the scroll layer. A data source gives the number of
// rows, a cell for each row and, if it likes, each row's height; only the rows that meet
// the visible rectangle have cells, and cells that scroll out of view wait in reuse queues
// (by identifier) for the data source to take them back. A tap on a row highlights its
// cell and reports the row to the delegate; a drag reports nothing.
//
// Rows are measured downward from the top of the table: with the content height H (all
// rows, but at least the bound height + 1 so the list can always be dragged), the cell
// of a row from start to end sits at (0, H - end) in the container, the bound's width wide.
#pragma once

#include <vector>

#include "ZEVav/QVScrollLayer.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Array;
class Dictionary;
}

namespace quenvale {

class QVTableCellRowPosInfo;
class QVTableLayerCell;
class QVTableLayerDataSource;
class QVTableLayerDelegate;

class QVTableLayer : public QVScrollLayer {
public:
    static constexpr float kDefaultRowHeight = 44;

    /// Autoreleased; null when initialisation fails.
    static QVTableLayer* create(const engine::Size& boundSize);
    static QVTableLayer* create(const engine::Size& boundSize, QVTableLayerDataSource* dataSource);
    ~QVTableLayer() override;

    using QVScrollLayer::init;
    bool init(const engine::Size& boundSize) override;
    /// Vertical, clipped, rows of 44 points; the rows load when the table enters the stage.
    virtual bool init(const engine::Size& boundSize, QVTableLayerDataSource* dataSource);

    /// Asks the data source again for everything and rebuilds the visible cells; the first
    /// load (from no rows) shows the top of the table.
    virtual void reloadData();
    /// A cell that left the view at the latest refresh, autoreleased, or null.
    virtual QVTableLayerCell* dequeueReusableCellWithIdentifier(const char* identifier);
    /// The row's cell while it is visible, else null.
    QVTableLayerCell* cellForRow(int row) const;

    void setTableDataSource(QVTableLayerDataSource* value) { dataSource = value; }
    QVTableLayerDataSource* getTableDataSource() const { return dataSource; }
    void setTableDelegate(QVTableLayerDelegate* value) { tableDelegate = value; }
    QVTableLayerDelegate* getTableDelegate() const { return tableDelegate; }
    /// Heights <= 0 become 1; reloads when the table has a parent.
    void setRowHeight(float height);
    float getRowHeight() const { return rowHeight; }
    int getNumberOfRows() const { return numberOfRows; }

    void onEnter() override;
    void containerDidScroll() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    QVTableLayer() = default;

private:
    struct Band {
        float start;
        float end;
    };

    Band bandOfRow(int row) const;
    std::vector<int> visibleRows() const;
    int firstVisibleRow(float visibleTop) const;
    void refreshVisibleCells(bool force);
    void placeCell(QVTableLayerCell* cell, int row);
    void queueForReuse(engine::Dictionary* leftCells);
    void releaseTouchedRow();

    float rowHeight = kDefaultRowHeight;
    int numberOfRows = 0;
    QVTableLayerDataSource* dataSource = nullptr;
    QVTableLayerDelegate* tableDelegate = nullptr;
    engine::RefPtr<engine::Dictionary> reuseQueues;
    engine::RefPtr<engine::Dictionary> visibleCells;
    engine::RefPtr<engine::Array> rowPositions;
    int touchedRow = -1;
    bool touchedCellWasSelected = false;
    // While a reload resizes the content, the cells wait for the reload's own refresh.
    bool reloading = false;
};

} // namespace quenvale
