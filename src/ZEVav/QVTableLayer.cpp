/*
 * Shows a long list with cells only for the rows in view, taking row count, heights and cells from
 * the data source. reloadData measures the rows, sizes the content and forces a refresh; scrolling
 * refreshes without force. A refresh keeps cells whose rows are still in view, asks for the
 * missing ones and queues those that left for reuse. Row bands are measured down from the top
 * while node positions count up from the bottom, so the content height converts between them. A
 * touch lights a row until it moves, ends or is cancelled.
 */
#include "ZEVav/QVTableLayer.h"

#include <algorithm>
#include <unordered_set>

#include "ZEVav/QVTableCellRowPosInfo.h"
#include "ZEVav/QVTableLayerCell.h"
#include "ZEVav/QVTableLayerDataSource.h"
#include "ZEVav/QVTableLayerDelegate.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/events/Touch.h"

using engine::Point;
using engine::Size;

namespace quenvale {

QVTableLayer* QVTableLayer::create(const Size& boundSize)
{
    return create(boundSize, nullptr);
}

QVTableLayer* QVTableLayer::create(const Size& boundSize, QVTableLayerDataSource* source)
{
    auto* table = new QVTableLayer();
    return engine::autoreleasedIfInitialized(table, table->init(boundSize, source));
}

QVTableLayer::~QVTableLayer() = default;

bool QVTableLayer::init(const Size& bound)
{
    return init(bound, nullptr);
}

bool QVTableLayer::init(const Size& bound, QVTableLayerDataSource* source)
{
    if (!QVScrollLayer::init(bound, bound))
        return false;
    setStyle(kQVScrollLayerStyleVertical);
    rowHeight = kDefaultRowHeight;
    numberOfRows = 0;
    dataSource = source;
    reuseQueues.reset(engine::Dictionary::create());
    rowPositions.reset(engine::Array::create());
    visibleCells.reset(engine::Dictionary::create());
    setClipToBounds(true);
    return true;
}

void QVTableLayer::onEnter()
{
    QVScrollLayer::onEnter();
    reloadData();
}

void QVTableLayer::setRowHeight(float height)
{
    // firstVisibleRow divides by the row height, so it must stay above zero.
    rowHeight = height <= 0 ? 1 : height;
    // A table without a parent needs no reload yet, because onEnter does one.
    if (getParent())
        reloadData();
}

void QVTableLayer::reloadData()
{
    const int oldRows = numberOfRows;
    numberOfRows = dataSource ? std::max(dataSource->numberOfRowsInTableLayer(this), 0) : 0;

    // Rows with heights of their own are measured once here, top down.
    rowPositions->removeAllObjects();
    float total = numberOfRows * rowHeight;
    // Row 0 decides for the whole table: a negative height there means that all rows share
    // rowHeight. Otherwise heights of 40, 60 and 50 give the bands 0-40, 40-100 and 100-150, and a
    // later negative height counts as 0.
    if (dataSource && numberOfRows > 0 && dataSource->tableLayerHeightForRow(this, 0) >= 0) {
        total = 0;
        for (int row = 0; row < numberOfRows; ++row) {
            float height = std::max(dataSource->tableLayerHeightForRow(this, row), 0.f);
            rowPositions->addObject(QVTableCellRowPosInfo::create(total, total + height, row));
            total += height;
        }
    }

    const Size bound = getBoundSize();
    // The content is at least one point taller than the bound, even with few rows or none.
    const float height = std::max(total, bound.height + 1);
    // Holds back any refresh set off by the resize; the forced one at the end does the work once.
    reloading = true;
    setContentSize(Size(bound.width, height));
    reloading = false;
    // Aligns the top of the content with the top of the bound, but only when the table had no rows
    // before, so that later reloads do not jump to the top.
    if (oldRows == 0)
        getContainer()->setPosition(0, bound.height - height);
    refreshVisibleCells(true);
}

QVTableLayer::Band QVTableLayer::bandOfRow(int row) const
{
    if (rowPositions->count() > 0) {
        auto* info = static_cast<QVTableCellRowPosInfo*>(rowPositions->objectAtIndex(size_t(row)));
        return {info->getStartOffset(), info->getEndOffset()};
    }
    return {row * rowHeight, (row + 1) * rowHeight};
}

// Gives the row at visibleTop, or -1 when the view starts below the rows. A negative top, with the
// content pulled down past its start, gives row 0.
int QVTableLayer::firstVisibleRow(float visibleTop) const
{
    if (rowPositions->count() == 0) {
        int first = std::max(int(visibleTop / rowHeight), 0);
        return first > numberOfRows ? -1 : first;
    }
    if (visibleTop <= bandOfRow(0).start)
        return 0;
    // The bands follow one another downwards, so the row holding the top is found by
    // halving: the last row that starts at or above it.
    int low = 0;
    int high = numberOfRows - 1;
    while (low < high) {
        // Rounds up so that low = middle always advances: with low 1 and high 2, rounding down
        // would give 1 again and loop forever.
        int middle = (low + high + 1) / 2;
        if (bandOfRow(middle).start <= visibleTop)
            low = middle;
        else
            high = middle - 1;
    }
    return visibleTop < bandOfRow(low).end ? low : -1;
}

std::vector<int> QVTableLayer::visibleRows() const
{
    // In top-down offsets the view shows H + y - B .. H + y.
    const float height = getContentSize().height;
    const float y = getContainer()->getPosition().y;
    std::vector<int> rows;
    // With a content height of 1000, a bound of 300 and y = -600, the view covers 100 to 400 from
    // the top. Rows of 50 points then give rows 2 to 8, as a row starting exactly at the lower
    // edge still counts.
    int first = firstVisibleRow(height + y - getBoundSize().height);
    if (first < 0)
        return rows;
    for (int row = first; row < numberOfRows; ++row) {
        if (height - bandOfRow(row).start < -y)
            break;
        rows.push_back(row);
    }
    return rows;
}

void QVTableLayer::placeCell(QVTableLayerCell* cell, int row)
{
    Band band = bandOfRow(row);
    // Turns the band's lower end into a height above the content's bottom: in content of 1000, the
    // band 100-150 is placed at y = 850.
    cell->setPosition(0, getContentSize().height - band.end);
    cell->setContentSize(Size(getBoundSize().width, band.end - band.start));
    // A data source may hand back the cell it gave before for the row.
    if (cell->getParent() != getContainer())
        getContainer()->addChild(cell);
}

void QVTableLayer::refreshVisibleCells(bool force)
{
    // visibleCells is unset until init has made it, and during a reload the rows and the content
    // size do not match yet.
    if (!visibleCells || reloading)
        return;
    const std::vector<int> rows = visibleRows();
    // Keeps the old dictionary alive after the reset; what remains in it after the loop has left
    // the view.
    engine::RefPtr<engine::Dictionary> leftCells = visibleCells;
    visibleCells.reset(engine::Dictionary::create());
    // After a reload no cell queued earlier may be handed out again.
    if (force)
        reuseQueues->removeAllObjects();
    for (int row : rows) {
        auto* kept = static_cast<QVTableLayerCell*>(leftCells->objectForKey(long(row)));
        if (kept && !force) {
            visibleCells->setObject(kept, long(row));
            leftCells->removeObjectForKey(long(row));
            continue;
        }
        // The data source can dequeue cells here, so the queues from the previous refresh must
        // last until the loop is done.
        QVTableLayerCell* cell = dataSource ? dataSource->tableLayerCellForRow(this, row) : nullptr;
        // A row without a cell stays empty and is asked for again at the next refresh.
        if (!cell)
            continue;
        placeCell(cell, row);
        visibleCells->setObject(cell, long(row));
    }
    // The queues hold exactly the cells that left the view at this refresh.
    reuseQueues->removeAllObjects();
    queueForReuse(leftCells.get());
}

void QVTableLayer::queueForReuse(engine::Dictionary* leftCells)
{
    // The data source may return a cell that is also in leftCells. Such a cell is on show again
    // and must be neither queued nor removed from the container.
    std::unordered_set<const engine::Ref*> stillVisible;
    for (const auto& element : *visibleCells)
        stillVisible.insert(element.value.get());
    for (const auto& element : *leftCells) {
        auto* cell = static_cast<QVTableLayerCell*>(element.value.get());
        if (stillVisible.count(cell))
            continue;
        const std::string& identifier = cell->getReuseIdentifier()->getString();
        auto* queue = static_cast<engine::Array*>(reuseQueues->objectForKey(identifier));
        if (!queue) {
            queue = engine::Array::create();
            reuseQueues->setObject(queue, identifier);
        }
        queue->addObject(cell);
        cell->removeFromParentAndCleanup(true);
    }
}

QVTableLayerCell* QVTableLayer::dequeueReusableCellWithIdentifier(const char* identifier)
{
    auto* queue = static_cast<engine::Array*>(reuseQueues->objectForKey(std::string(identifier ? identifier : "")));
    if (!queue || queue->count() == 0)
        return nullptr;
    auto* cell = static_cast<QVTableLayerCell*>(queue->objectAtIndex(0));
    // The queue may hold the last reference, so the cell is retained before it is taken out and
    // released later by the autorelease.
    cell->retain();
    cell->autorelease();
    queue->removeObjectAtIndex(0);
    return cell;
}

QVTableLayerCell* QVTableLayer::cellForRow(int row) const
{
    return visibleCells ? static_cast<QVTableLayerCell*>(visibleCells->objectForKey(long(row))) : nullptr;
}

void QVTableLayer::containerDidScroll()
{
    refreshVisibleCells(false);
}

void QVTableLayer::releaseTouchedRow()
{
    // Looks the cell up by row instead of keeping a pointer, since a refresh may have replaced it
    // or dropped it from view. A cell selected before the touch stays selected.
    QVTableLayerCell* cell = cellForRow(touchedRow);
    if (cell && !touchedCellWasSelected)
        cell->setSelected(false, true);
    touchedRow = -1;
}

bool QVTableLayer::onTouchBegan(engine::Touch* touch)
{
    touchedRow = -1;
    for (const auto& element : *visibleCells) {
        auto* cell = static_cast<QVTableLayerCell*>(element.value.get());
        const Size& size = cell->getContentSize();
        if (!engine::Rect(0, 0, size.width, size.height).containsPoint(cell->convertToNodeSpace(touch->getLocation())))
            continue;
        touchedRow = int(element.integerKey);
        // Must be read before the next line selects the cell, or releaseTouchedRow could not
        // restore the earlier state.
        touchedCellWasSelected = cell->getIsSelected();
        cell->setSelected(true, true);
        break;
    }
    bool claimed = QVScrollLayer::onTouchBegan(touch);
    // A touch the table does not take (outside its view) must not leave a row lit.
    if (!claimed && touchedRow >= 0)
        releaseTouchedRow();
    return claimed;
}

void QVTableLayer::onTouchMoved(engine::Touch* touch)
{
    // Any movement makes the touch a drag: the row goes dark and touchedRow becomes -1, so the
    // release selects nothing.
    if (touchedRow >= 0)
        releaseTouchedRow();
    QVScrollLayer::onTouchMoved(touch);
}

void QVTableLayer::onTouchEnded(engine::Touch* touch)
{
    // The delegate may take the table off the stage.
    engine::RefPtr<QVTableLayer> keepAlive(this);
    if (touchedRow >= 0) {
        if (tableDelegate)
            tableDelegate->tableLayerDidSelectRow(this, touchedRow);
        // Runs after the delegate, so a selection it sets on this cell is undone unless the cell
        // was selected before the touch.
        releaseTouchedRow();
    }
    QVScrollLayer::onTouchEnded(touch);
}

void QVTableLayer::onTouchCancelled(engine::Touch* touch)
{
    // Input stopped (a scene is changing): the finger did not tap anything.
    if (touchedRow >= 0)
        releaseTouchedRow();
    // Calls the base class's end handling, not this class's onTouchEnded, so the scrolling
    // finishes without a row being reported as selected.
    QVScrollLayer::onTouchEnded(touch);
}

} // namespace quenvale
