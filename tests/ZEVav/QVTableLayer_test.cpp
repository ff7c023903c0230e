// The table layer: the first load, visible rows with uniform and own heights, reuse of
// the cells that scroll out of view, reloads, and taps against drags.
#include "ZEVav/QVTableLayer.h"

#include <map>
#include <vector>

#include "ScrollTouchFixture.h"
#include "ZEVav/QVTableLayerCell.h"
#include "ZEVav/QVTableLayerDataSource.h"
#include "ZEVav/QVTableLayerDelegate.h"
#include "engine/scene/LayerColor.h"

using engine::Point;
using engine::Size;
using quenvale::QVTableLayer;
using quenvale::QVTableLayerCell;

namespace {

/// Rows of cells tagged with their row, taken from the reuse queue when it has one.
class RowSource : public quenvale::QVTableLayerDataSource {
public:
    int numberOfRowsInTableLayer(QVTableLayer*) override { return rows; }
    QVTableLayerCell* tableLayerCellForRow(QVTableLayer* table, int row) override
    {
        requested.push_back(row);
        // A kept cell bypasses the reuse queue, so the table gets the very same pointer for the
        // row again.
        if (keepCells && kept.count(row))
            return kept[row].get();
        QVTableLayerCell* cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = QVTableLayerCell::create("row");
            cell->setSelectedBGNode(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
            ++made;
        }
        // Set on every pass through here, because a cell from the queue still carries the tag of
        // its former row.
        cell->setTag(row);
        if (keepCells)
            kept[row].reset(cell);
        return cell;
    }
    // A negative height tells the table to use its uniform row height, 44 unless a test changes
    // it.
    float tableLayerHeightForRow(QVTableLayer*, int row) override
    {
        return heights.empty() ? -1 : heights[size_t(row)];
    }
    std::vector<int> takeRequested()
    {
        std::vector<int> out;
        // The swap empties the record, so each check sees only the rows asked for since the last
        // one.
        out.swap(requested);
        return out;
    }

    int rows = 20;
    std::vector<float> heights;
    std::vector<int> requested;
    int made = 0;
    // A data source that hands out the same cell for a row every time.
    bool keepCells = false;
    std::map<int, engine::RefPtr<QVTableLayerCell>> kept;
};

class Selections : public quenvale::QVTableLayerDelegate {
public:
    void tableLayerDidSelectRow(QVTableLayer*, int row) override { rows.push_back(row); }
    std::vector<int> rows;
};

// Both ends are included, as in range(0, 4) for five rows.
std::vector<int> range(int first, int last)
{
    std::vector<int> rows;
    for (int row = first; row <= last; ++row)
        rows.push_back(row);
    return rows;
}

// A 320 x 400 table at (80, 200) in the window: its view spans y 200 .. 600.
class QVTableLayerTest : public scrolltest::ScrollTouchFixture {
protected:
    // The source is read as soon as the table loads, so a test sets its rows and heights before
    // calling this.
    QVTableLayer* show(const Size& bound = Size(320, 400))
    {
        QVTableLayer* table = QVTableLayer::create(bound, &source);
        table->setPosition(80, 200);
        table->setTableDelegate(&selections);
        scene()->addChild(table);
        return table;
    }
    static float offsetY(QVTableLayer* table) { return table->getContentOffset().y; }
    /// The window y of the middle of a visible row.
    static float rowMiddle(QVTableLayer* table, int row)
    {
        QVTableLayerCell* cell = table->cellForRow(row);
        return cell->convertToWorldSpace(Point(0, cell->getContentSize().height / 2)).y;
    }

    RowSource source;
    Selections selections;
};

TEST_F(QVTableLayerTest, TheFirstLoadShowsTheTopRowsAtTheTopOfTheView)
{
    QVTableLayer* table = show();
    EXPECT_EQ(table->getNumberOfRows(), 20);
    EXPECT_EQ(table->getContentSize(), Size(320, 880));
    // The content's origin is at the bottom, so the top rows show at the lowest offset, 400 - 880
    // = -480. Row 0 then sits at 880 - 44 = 836, and its upper edge lands at 880 - 480 + 200 = 600
    // in the window.
    EXPECT_EQ(offsetY(table), -480);
    EXPECT_EQ(source.takeRequested(), range(0, 9)) << "row 9 starts at 396, inside the view";
    QVTableLayerCell* first = table->cellForRow(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), Point(0, 836));
    EXPECT_EQ(first->convertToWorldSpace(Point(0, 44)).y, 600);
    QVTableLayerCell* last = table->cellForRow(9);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getPosition(), Point(0, 440));
    EXPECT_EQ(last->getContentSize(), Size(320, 44));
    EXPECT_EQ(last->getSelectedBGNode()->getContentSize(), Size(320, 44));
    EXPECT_EQ(table->cellForRow(10), nullptr);
    EXPECT_TRUE(table->getClipTopBounds());
}

TEST_F(QVTableLayerTest, CellsThatScrollOutOfViewAreHandedBackForNewRows)
{
    QVTableLayer* table = show();
    source.takeRequested();
    QVTableLayerCell* firstCell = table->cellForRow(0);

    press(Point(240, 400));
    moveBy(Point(0, 44), 2.0);  // slowly, one row up
    EXPECT_EQ(offsetY(table), -436);
    // The view now shows 44 .. 444 from the top: row 0 ends exactly at its edge and counts as
    // gone, while row 10 begins at 440.
    EXPECT_EQ(source.takeRequested(), (std::vector<int>{10}));
    EXPECT_EQ(table->cellForRow(0), nullptr);
    EXPECT_EQ(firstCell->getParent(), nullptr) << "off the container, in the queue";
    // Row 10 needed a new cell although row 0 left in the same step, so new rows are asked for
    // before the leaving cells reach the queue.
    EXPECT_EQ(source.made, 11);

    moveBy(Point(0, 44), 2.0);
    EXPECT_EQ(source.takeRequested(), (std::vector<int>{11}));
    EXPECT_EQ(table->cellForRow(11), firstCell) << "row 0's cell came back for row 11";
    EXPECT_EQ(firstCell->getParent(), table->getContainer());
    EXPECT_EQ(firstCell->getPosition(), Point(0, 880 - 12 * 44));
    EXPECT_EQ(source.made, 11);
    // Taking a cell removes it from the queue, which is why the same call finds nothing the second
    // time.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("row")->getTag(), 1) << "row 1's cell waits";
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("row"), nullptr);
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("other"), nullptr);
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier(nullptr), nullptr);
    release();
}

TEST_F(QVTableLayerTest, AShortTableFillsFromTheTopAndCanStillBeDragged)
{
    source.rows = 5;
    QVTableLayer* table = show();
    // Five rows need only 220 points, but the content is never lower than the bound plus one. That
    // extra point gives the offset -1 and leaves the table something to scroll.
    EXPECT_EQ(table->getContentSize(), Size(320, 401));
    EXPECT_EQ(offsetY(table), -1);
    EXPECT_EQ(source.takeRequested(), range(0, 4));
    EXPECT_EQ(table->cellForRow(0)->convertToWorldSpace(Point(0, 44)).y, 600);
    press(Point(240, 400));
    moveBy(Point(0, 40), 1.0);
    EXPECT_GT(offsetY(table), -1);
    release();
}

TEST_F(QVTableLayerTest, RowsOfTheirOwnHeightsAreMeasuredFromTheTop)
{
    source.heights = {100, 50, 200, 80, 120, 60};
    source.rows = 6;
    QVTableLayer* table = show(Size(320, 300));
    EXPECT_EQ(table->getContentSize(), Size(320, 610));
    EXPECT_EQ(offsetY(table), -310);
    // The first rows end at 100, 150 and 350, so the view of 300 cuts row 2, and row 3 lies wholly
    // below it.
    EXPECT_EQ(source.takeRequested(), range(0, 2));
    // Positions are taken from the bottom of the content: 610 - 350 = 260.
    EXPECT_EQ(table->cellForRow(2)->getPosition(), Point(0, 260));
    EXPECT_EQ(table->cellForRow(2)->getContentSize(), Size(320, 200));

    table->setContentOffset(Point(0, -190), false);  // the view shows 120 .. 420 from the top
    // Row 3 covers 350 .. 430 and comes in, whereas row 4 starts at 430, past the view's end at
    // 420.
    EXPECT_EQ(source.takeRequested(), (std::vector<int>{3}));
    EXPECT_EQ(table->cellForRow(0), nullptr);
    EXPECT_EQ(table->cellForRow(3)->getPosition(), Point(0, 180));
    EXPECT_EQ(table->cellForRow(3)->getContentSize(), Size(320, 80));
    EXPECT_EQ(table->cellForRow(4), nullptr);
    table->setContentOffset(Point(0, 0), false);  // the bottom: 310 .. 610
    EXPECT_EQ(source.takeRequested(), (std::vector<int>{4, 5}));
    EXPECT_EQ(table->cellForRow(1), nullptr);
    EXPECT_NE(table->cellForRow(2), nullptr);

    // The negative height of row 0 makes the whole table uniform. The 100s of the other rows are
    // ignored, and 6 * 44 = 264 is then raised to 301.
    source.heights = {-1, 100, 100, 100, 100, 100};
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(320, 301)) << "six rows of 44, at least the bound + 1";
    EXPECT_EQ(table->cellForRow(5)->getContentSize(), Size(320, 44));
}

TEST_F(QVTableLayerTest, ReloadsKeepTheOffsetAndTheCellsADataSourceGivesAgain)
{
    source.keepCells = true;
    QVTableLayer* table = show();
    // One row down from the top, so that rows 1 to 10 are visible and a reload that jumped back to
    // the top would show.
    table->setContentOffset(Point(0, -436), false);
    std::vector<QVTableLayerCell*> before;
    for (int row = 1; row <= 10; ++row)
        before.push_back(table->cellForRow(row));
    source.takeRequested();

    table->reloadData();
    EXPECT_EQ(offsetY(table), -436);
    EXPECT_EQ(source.takeRequested(), range(1, 10)) << "a reload asks for every visible row";
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(table->cellForRow(row), before[size_t(row - 1)]);
        // Old and new cell are the same object here, so a reload that took the old cells off after
        // placing the new ones would leave the rows empty.
        EXPECT_EQ(before[size_t(row - 1)]->getParent(), table->getContainer()) << "row " << row;
    }

    source.rows = 5;
    table->reloadData();
    // With the content at 401, the old offset of -436 is out of range and is pulled to -1 without
    // an animation.
    EXPECT_EQ(offsetY(table), -1) << "back in the rest range at once";
    EXPECT_EQ(source.takeRequested(), range(0, 4));
    // The count shows that no cell of the longer table was left behind on the container.
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 5u);

    // Heights below 1 are raised to 1. The setter reloads by itself, and five rows of 1 again fall
    // under the minimum of 401.
    table->setRowHeight(0);
    EXPECT_EQ(table->getRowHeight(), 1);
    EXPECT_EQ(table->getContentSize(), Size(320, 401)) << "reloaded with the new height";
}

TEST_F(QVTableLayerTest, ATapReportsTheRowAndFlashesItsCellButADragDoesNot)
{
    QVTableLayer* table = show();
    QVTableLayerCell* cell = table->cellForRow(2);
    engine::Node* background = cell->getSelectedBGNode();
    // Row 2 has its middle at 770 in the content, which is 770 - 480 + 200 = 490 in the window.
    const Point onRow2(240, rowMiddle(table, 2));

    press(onRow2);
    EXPECT_TRUE(cell->getIsSelected());
    frames(15);
    // 15 frames are 0.25 s, half of the fade, hence about half of 255.
    EXPECT_NEAR(background->getOpacity(), 127, 2) << "fading in over 0.5 s";
    release();
    EXPECT_EQ(selections.rows, (std::vector<int>{2}));
    EXPECT_FALSE(cell->getIsSelected());
    // The fade out takes its full 30 frames even though it starts from half opacity, so one frame
    // before the end something is still visible.
    frames(29);
    EXPECT_GT(background->getOpacity(), 0);
    frames(1);
    EXPECT_EQ(background->getOpacity(), 0) << "and out over 0.5 s";

    press(onRow2);
    // Ten points are enough to turn the press into a drag, which takes the highlight away before
    // the finger lifts.
    moveBy(Point(0, 10), 1.0);
    EXPECT_FALSE(cell->getIsSelected());
    release();
    touches().touchBegan(0, onRow2);
    touches().touchCancelled(0, onRow2);
    EXPECT_FALSE(cell->getIsSelected());
    EXPECT_EQ(selections.rows, (std::vector<int>{2})) << "neither a drag nor a cancelled touch selects";
}

TEST_F(QVTableLayerTest, APartlyHiddenRowIsNotLitByATouchOutsideTheView)
{
    QVTableLayer* table = show();
    table->setContentOffset(Point(0, -470), false);  // row 0 reaches 10 points above the view
    QVTableLayerCell* cell = table->cellForRow(0);
    ASSERT_NE(cell, nullptr);
    // Row 0 now covers 566 .. 610 in the window, so 605 hits the cell but lies above the view's
    // edge at 600.
    touches().touchBegan(0, Point(240, 605));
    EXPECT_FALSE(cell->getIsSelected());
    EXPECT_EQ(cell->getSelectedBGNode()->getOpacity(), 0);
    touches().touchEnded(0, Point(240, 605));
    EXPECT_TRUE(selections.rows.empty());
}

TEST(QVTableLayerCell, TheBackgroundSitsBehindAtTheOriginAndShowsTheSelection)
{
    // A cell works without a scene, so no fixture is needed. A null identifier is kept as an empty
    // string.
    QVTableLayerCell* cell = QVTableLayerCell::create(nullptr);
    EXPECT_EQ(cell->getReuseIdentifier()->getString(), "");
    cell->setContentSize(Size(100, 30));
    // Selected before there is a background: the cell remembers the state and applies it to the
    // node it is given later.
    cell->setSelected(true, false);
    engine::LayerColor* first = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 10, 10);
    // A position and a size that differ from the cell's, so that the cell has to correct both.
    first->setPosition(7, 7);
    cell->setSelectedBGNode(first);
    EXPECT_EQ(first->getPosition(), Point(0, 0));
    EXPECT_EQ(first->getZOrder(), -100);
    EXPECT_EQ(first->getOpacity(), 255) << "the cell is selected";
    cell->setSelected(false, false);
    EXPECT_EQ(first->getOpacity(), 0);
    cell->setContentSize(Size(120, 40));
    EXPECT_EQ(first->getContentSize(), Size(120, 40));

    engine::LayerColor* second = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255));
    // Replacing the background takes the old node off the cell, so there is one child and not two.
    cell->setSelectedBGNode(second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), cell);
    EXPECT_EQ(cell->getChildrenCount(), 1u);
}

} // namespace
