// The store's tab menu: one current item, changed only by a tap that ends on another item.
#include "ui/RadioMenu.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "ui/MenuFixture.h"

using engine::Point;
using Journal = std::vector<std::string>;

namespace {

// Taps a menu of two items and checks which one is current and what each item was told. The
// touches go through the dispatcher to the menu, which changes its current item only at the end of
// a touch; the items write what happens to them into the fixture's journal. Each test starts with
// A current and an empty journal, so the expected entries are those of the test alone.
class RadioMenuTest : public menutest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        a = item("A", kAx);
        b = item("B", kBx);
        menu = RadioMenu::create(a, b);
        ASSERT_NE(menu, nullptr);
        scene()->addChild(menu);
        menu->setCurrentMenuItem(a);
        // Making A current has written its selection to the journal; taking and dropping the
        // entries gives the tests an empty start.
        takeJournal();
    }

    menutest::RecordingItem* a = nullptr;
    menutest::RecordingItem* b = nullptr;
    RadioMenu* menu = nullptr;
};

TEST_F(RadioMenuTest, ATapOnAnotherItemMakesItCurrentAndActivatesIt)
{
    touches().touchBegan(0, Point(kBx, kY));
    EXPECT_TRUE(takeJournal().empty()) << "nothing shows while the finger is down";
    touches().touchEnded(0, Point(kBx, kY));
    // The old item is unselected before the new one is selected, and activation comes last, so a
    // callback already finds the new selection in place.
    EXPECT_EQ(takeJournal(), (Journal{"A unselected", "B selected", "B activated"}));
    EXPECT_EQ(menu->getCurrentMenuItem(), b);

    touches().tap(Point(kBx, kY));
    EXPECT_TRUE(takeJournal().empty()) << "the current item again does nothing";
}

TEST_F(RadioMenuTest, APressThatSlidesOntoAnotherItemEndsThere)
{
    // The press starts on A, which is already current. Only the item under the finger at the end
    // counts, so B is chosen as if it had been tapped.
    touches().touchBegan(0, Point(kAx, kY));
    touches().touchMoved(0, Point(kBx, kY));
    EXPECT_TRUE(takeJournal().empty());
    touches().touchEnded(0, Point(kBx, kY));
    EXPECT_EQ(takeJournal(), (Journal{"A unselected", "B selected", "B activated"}));
    EXPECT_EQ(menu->getCurrentMenuItem(), b);
}

TEST_F(RadioMenuTest, LiftingOffEveryItemOrCancellingChangesNothing)
{
    touches().touchBegan(0, Point(kBx, kY));
    // The items are 40 high and centred at y = 400, so y = 100 is well outside both of them.
    touches().touchMoved(0, Point(240, 100));
    touches().touchEnded(0, Point(240, 100));
    // A second touch with another id is accepted only if the first one left the menu waiting
    // again.
    touches().touchBegan(1, Point(kBx, kY));
    touches().touchCancelled(1, Point(kBx, kY));
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_EQ(menu->getCurrentMenuItem(), a);

    touches().tap(Point(kBx, kY));  // the menu is waiting again
    EXPECT_EQ(menu->getCurrentMenuItem(), b);
}

TEST_F(RadioMenuTest, SettingTheCurrentItemSelectsWithoutActivating)
{
    menu->setCurrentMenuItem(b);
    EXPECT_EQ(takeJournal(), (Journal{"A unselected", "B selected"}));
    // Null is allowed: it unselects the old item and leaves the menu with no current one.
    menu->setCurrentMenuItem(nullptr);
    EXPECT_EQ(takeJournal(), (Journal{"B unselected"}));
    EXPECT_EQ(menu->getCurrentMenuItem(), nullptr);
}

TEST_F(RadioMenuTest, TouchesAreRefusedWhereTheMenuCannotTakeThem)
{
    // Three conditions are tried in turn: a disabled item, a hidden menu and a hidden parent. The
    // first two are undone before the next, so each tap is refused for one reason only.
    b->setEnabled(false);
    touches().tap(Point(kBx, kY));
    b->setEnabled(true);
    menu->setVisible(false);
    touches().tap(Point(kBx, kY));
    menu->setVisible(true);
    scene()->setVisible(false);
    touches().tap(Point(kBx, kY));
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_EQ(menu->getCurrentMenuItem(), a);
}

TEST_F(RadioMenuTest, PhasesOutOfTurnAreLoggedAndHandled)
{
    engine::LogCapture log;
    // No press came before this call and the touch is null, so the menu must report its state
    // without relying on either.
    menu->onTouchEnded(nullptr);
    EXPECT_TRUE(log.contains("RadioMenu onTouchEnded"));
    EXPECT_TRUE(log.contains("invalid state"));
    menu->onTouchCancelled(nullptr);
    EXPECT_TRUE(log.contains("RadioMenu onTouchCancelled"));
    // A normal tap still works, so the calls out of turn have not left the menu stuck.
    touches().tap(Point(kBx, kY));
    EXPECT_EQ(menu->getCurrentMenuItem(), b);
}

TEST_F(RadioMenuTest, EveryCreationFormTakesItsItems)
{
    engine::Array* items = engine::Array::create();
    items->addObject(item("C", kAx));
    items->addObject(engine::Array::create());  // not an item: skipped
    items->addObject(item("D", kBx));
    // Three objects went in, but only C and D become children.
    EXPECT_EQ(RadioMenu::createWithArray(items)->getChildrenCount(), 2u);
    EXPECT_EQ(RadioMenu::createWithItem(item("E", kAx))->getChildrenCount(), 1u);
    EXPECT_EQ(RadioMenu::createWithItems({item("F", kAx), item("G", kBx)})->getChildrenCount(), 2u);
    // A menu may start empty, and it then still has the default touch priority of ordinary menus.
    EXPECT_EQ(RadioMenu::create()->getChildrenCount(), 0u);
    EXPECT_EQ(RadioMenu::create()->getTouchPriority(), engine::Menu::kDefaultTouchPriority);
}

} // namespace
