/*
 * Shows three scrolling parts stacked on one layer: pages at the top, a field of tiles with a list
 * inside it in the middle, and a table at the bottom. init() adds the background and labels first
 * and then builds the parts in turn, stopping at the first that fails, which makes the whole demo
 * fail. The layer is also the delegate of the pages and the table: page moves and row taps come
 * back to it and rewrite the two status labels, and the table asks it for its cells.
 */
#include "host/demos/QVScrollLayerDemo.h"

#include <string>

#include "ZEVav/QVScrollLayer.h"
#include "ZEVav/QVScrollPageLayer.h"
#include "ZEVav/QVTableLayer.h"
#include "ZEVav/QVTableLayerCell.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using engine::Color3B;
using engine::Color4B;
using engine::Point;
using engine::Size;

namespace quenvale {

namespace {

const Color4B kBackground(24, 32, 64, 255);
constexpr const char* kFont = "Arial";
constexpr const char* kRowIdentifier = "row";
// A reused cell keeps its selection background and gets a new stripe and text.
constexpr int kRowLabelTag = 1;
constexpr int kRowStripeTag = 2;

const Color4B kPageColours[] = {{200, 60, 60, 255}, {60, 160, 80, 255}, {60, 100, 210, 255}};
const Color4B kTileColours[] = {{240, 170, 40, 255}, {150, 80, 200, 255}, {40, 180, 190, 255}, {230, 90, 140, 255}};
const Color4B kRowColours[] = {{52, 62, 98, 255}, {66, 78, 120, 255}};
const Color4B kSelectedRow(250, 210, 60, 255);

// Where each part sits on the 480 x 800 design.
const engine::Rect kPagesBound(20, 580, 440, 170);
const engine::Rect kFieldBound(20, 330, 440, 200);
const engine::Rect kTableBound(20, 30, 440, 260);
// Twice the field's width and three times its height, so there is content to scroll to in both
// directions.
const Size kFieldContent(880, 600);
const Size kTile(110, 100);

engine::LayerColor* block(const Color4B& colour, float x, float y, const Size& size)
{
    engine::LayerColor* layer = engine::LayerColor::create(colour, size.width, size.height);
    layer->setPosition(x, y);
    return layer;
}

engine::LabelTTF* label(const std::string& text, float size, float x, float y)
{
    engine::LabelTTF* made = engine::LabelTTF::create(text, kFont, size);
    if (made)
        made->setPosition(x, y);
    return made;
}

} // namespace

engine::Scene* QVScrollLayerDemo::scene()
{
    engine::Scene* scene = engine::Scene::create();
    QVScrollLayerDemo* demo = create();
    if (!demo)
        return nullptr;
    scene->addChild(demo);
    return scene;
}

QVScrollLayerDemo* QVScrollLayerDemo::create()
{
    auto* demo = new QVScrollLayerDemo();
    // Both the object and the result of init() go to the helper; scene() tests what comes back for
    // null before adding it.
    return engine::autoreleasedIfInitialized(demo, demo->init());
}

bool QVScrollLayerDemo::init()
{
    if (!Layer::init())
        return false;
    // Added before everything else so that it lies beneath the labels and the scrolling parts.
    addChild(engine::LayerColor::create(kBackground));
    addLabel("Scroll, pages and table", 30, 240, 772);
    pageLabel = addLabel("Page 1 of 3", 20, 240, 556);
    tapLabel = addLabel("Tap a row", 20, 240, 310);
    return addPages() && addField() && addTable();
}

engine::LabelTTF* QVScrollLayerDemo::addLabel(const char* text, float size, float x, float y)
{
    engine::LabelTTF* made = label(text, size, x, y);
    if (made)
        addChild(made);
    return made;
}

bool QVScrollLayerDemo::addPages()
{
    const Size bound = kPagesBound.size;
    const Size page(360, bound.height);  // narrower than the bound: the neighbours peek in
    pages = QVScrollPageLayer::create(bound, page, 3);
    if (!pages)
        return false;
    pages->setPosition(kPagesBound.origin);
    pages->setClipToBounds(true);
    pages->setDelegate(this);
    for (int i = 0; i < 3; ++i) {
        // Each block is inset by 10 on every side. Page 2 starts at 360, so its block runs from
        // 370 to 710, leaving a gap of 20 between neighbouring pages.
        pages->addChild(block(kPageColours[i], i * page.width + 10, 10, Size(page.width - 20, page.height - 20)));
        if (engine::LabelTTF* title = label("Page " + std::to_string(i + 1), 36, i * page.width + page.width / 2, page.height / 2))
            pages->addChild(title);
    }
    addChild(pages);
    return true;
}

bool QVScrollLayerDemo::addField()
{
    field = QVScrollLayer::create(kFieldBound.size, kFieldContent);
    if (!field)
        return false;
    field->setPosition(kFieldBound.origin);
    field->setClipToBounds(true);
    // 880 / 110 gives 8 columns and 600 / 100 gives 6 rows, so 48 tiles fill the content exactly.
    const int columns = int(kFieldContent.width / kTile.width);
    const int rows = int(kFieldContent.height / kTile.height);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Adding row and column shifts the colours by one on each row, so tiles that share an
            // edge differ.
            const Color4B& colour = kTileColours[(row + column) % 4];
            field->addChild(block(colour, column * kTile.width + 4, row * kTile.height + 4, Size(kTile.width - 8, kTile.height - 8)));
        }
    }
    // A list inside the field, clipped within the field's own clip. It takes touches
    // before the field, but only inside itself.
    nestedList = QVScrollLayer::create(Size(200, 150), Size(200, 600));
    if (!nestedList)
        return false;
    nestedList->setPosition(150, 20);
    nestedList->setStyle(kQVScrollLayerStyleVertical);
    nestedList->setClipToBounds(true);
    nestedList->setTouchPriority(-101);
    // Twenty stripes of 30 make up the list's content height of 600, of which 150 shows at a time.
    for (int stripe = 0; stripe < 20; ++stripe)
        nestedList->addChild(block(stripe % 2 ? Color4B(250, 250, 250, 255) : Color4B(30, 30, 30, 255), 0, stripe * 30.f, Size(200, 30)));
    field->addChild(nestedList);
    addChild(field);
    return true;
}

bool QVScrollLayerDemo::addTable()
{
    // This layer is passed in as the source of the cells and is set below as the delegate that
    // hears of taps.
    table = QVTableLayer::create(kTableBound.size, this);
    if (!table)
        return false;
    table->setPosition(kTableBound.origin);
    table->setRowHeight(kRowHeight);
    table->setTableDelegate(this);
    addChild(table);
    return true;
}

QVTableLayerCell* QVScrollLayerDemo::tableLayerCellForRow(QVTableLayer* layer, int row)
{
    // The identifier must be the one given to create() below, or finished cells would not be found
    // for reuse.
    QVTableLayerCell* cell = layer->dequeueReusableCellWithIdentifier(kRowIdentifier);
    if (!cell) {
        cell = QVTableLayerCell::create(kRowIdentifier);
        cell->setSelectedBGNode(engine::LayerColor::create(kSelectedRow));
    }
    // A reused cell still holds the stripe and text of its former row. Without this they would
    // pile up, and a cell going from row 0 to row 9 would keep the wrong stripe colour. On a new
    // cell neither tag is found.
    for (int tag : {kRowLabelTag, kRowStripeTag}) {
        if (engine::Node* old = cell->getChildByTag(tag))
            cell->removeChild(old, true);
    }
    const Size size(kTableBound.size.width, kRowHeight);
    // The low z order keeps the stripe behind the text at 0. Starting at 1 and being 2 shorter
    // than the row, it leaves a thin line free above and below.
    cell->addChild(block(kRowColours[row % 2], 0, 1, Size(size.width, size.height - 2)), -200, kRowStripeTag);
    if (engine::LabelTTF* text = label("Row " + std::to_string(row + 1), 22, size.width / 2, size.height / 2))
        cell->addChild(text, 0, kRowLabelTag);
    return cell;
}

void QVScrollLayerDemo::tableLayerDidSelectRow(QVTableLayer*, int row)
{
    // Rows count from 0 and the text from 1: row 4 is kept as 4 and shown as "Tapped row 5".
    tappedRow = row;
    if (tapLabel)
        tapLabel->setString("Tapped row " + std::to_string(row + 1));
}

void QVScrollLayerDemo::scrollPageLayerWillMoveToPage(QVScrollPageLayer*, int page)
{
    // The label may be null if it could not be made in init(), which does not count as a failure
    // there. Pages also count from 0, so page 2 reads "Page 3 of 3".
    if (pageLabel)
        pageLabel->setString("Page " + std::to_string(page + 1) + " of 3");
}

} // namespace quenvale
