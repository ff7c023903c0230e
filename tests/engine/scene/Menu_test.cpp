// Menus on the stage: touch arbitration between an alert and the screen beneath it, and
// how a press moves between items.
#include <functional>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Takes every touch, as a modal alert does.
class SwallowingLayer : public Layer {
public:
    // The layer is handed to the autorelease pool, so a caller must add it to a parent before the
    // next frame drains the pool.
    static SwallowingLayer* create(int priority)
    {
        auto* layer = new SwallowingLayer();
        layer->init();
        layer->setTouchPriority(priority);
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch*) override
    {
        // Counts each touch that gets this far. Returning true claims it, so handlers with a later
        // turn do not see it.
        ++taken;
        return true;
    }
    int taken = 0;
};

// Starts with an empty running scene. Buttons made by button() append their name to pressed, so a
// test can check which ones fired and in what order.
class MenuTest : public SceneTest {
protected:
    void SetUp() override
    {
        director().runWithScene(Scene::create());
        stepFrames(1);
        scene = director().getRunningScene();
    }
    /// A button of 80 x 40 centred on centre, in a menu at the origin.
    MenuItem* button(Menu* menu, const Point& centre, const std::string& name)
    {
        // The name is captured by value, as the callback runs long after the argument is gone.
        MenuItem* item = MenuItem::create([this, name](Ref*) { pressed.push_back(name); });
        item->setContentSize(Size(80, 40));
        item->setPosition(centre);
        menu->addChild(item);
        return item;
    }
    // At the origin, an item's position is also its place on the stage, so the tests can tap the
    // very points they gave to button().
    Menu* menuAtOrigin()
    {
        Menu* menu = Menu::create();
        menu->setPosition(0, 0);
        return menu;
    }
    TouchDispatcher& touches() { return *director().getTouchDispatcher(); }

    Scene* scene = nullptr;
    std::vector<std::string> pressed;
};

} // namespace

// Lower numbers get the touch first: the alert's menu at -148, the alert at -147, the screen's
// menu at -128.
TEST_F(MenuTest, AlertButtonsBeatTheAlertWhichBeatsTheScreenMenu)
{
    Menu* screenMenu = menuAtOrigin();  // the menu's own priority, -128
    button(screenMenu, Point(100, 100), "screen");
    scene->addChild(screenMenu);

    SwallowingLayer* alert = SwallowingLayer::create(-147);
    Menu* alertMenu = menuAtOrigin();
    alertMenu->setTouchPriority(-148);
    MenuItem* close = button(alertMenu, Point(240, 400), "close");
    // Replaces the callback set by button(), so it has to record the name itself. It removes the
    // alert, and with it this menu, while the touch is still being handled.
    close->setCallback([&](Ref*) {
        pressed.push_back("close");
        alert->removeFromParentAndCleanup(true);  // dismissed from its own button
    });
    alert->addChild(alertMenu);
    scene->addChild(alert, 2500);

    // The alert's menu is asked first but has no item here, so the touch goes on to the alert,
    // which claims it.
    touches().tap(Point(100, 100));
    EXPECT_TRUE(pressed.empty()) << "the alert takes touches meant for the screen";
    EXPECT_EQ(alert->taken, 1);
    touches().tap(Point(240, 400));
    EXPECT_EQ(pressed, std::vector<std::string>({"close"}));
    // The alert has left the scene, but the pool still holds it until the frame below. After that
    // frame it must not be read.
    EXPECT_EQ(alert->taken, 1) << "the alert's own button came first";
    stepFrames(1);
    // With the alert gone, the same tap as at the start now reaches the screen's button.
    touches().tap(Point(100, 100));
    EXPECT_EQ(pressed, std::vector<std::string>({"close", "screen"}));
}

// The buttons reach from x 60 to 140 and from 160 to 240. A press that begins on one may slide to
// the other, and the selection goes with it.
TEST_F(MenuTest, PressFollowsTheFingerAndOnlyTheItemUnderTheLiftFires)
{
    Menu* menu = menuAtOrigin();
    MenuItem* left = button(menu, Point(100, 100), "left");
    MenuItem* right = button(menu, Point(200, 100), "right");
    scene->addChild(menu);
    touches().touchBegan(0, Point(100, 100));
    EXPECT_TRUE(left->isSelected());
    touches().touchMoved(0, Point(200, 100));
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    touches().touchEnded(0, Point(200, 100));
    EXPECT_EQ(pressed, std::vector<std::string>({"right"}));
    EXPECT_FALSE(right->isSelected());

    // The second press slides to a point with no item, so lifting there must fire nothing, not
    // even the item where it began.
    touches().touchBegan(1, Point(100, 100));
    touches().touchMoved(1, Point(400, 400));
    touches().touchEnded(1, Point(400, 400));
    EXPECT_EQ(pressed.size(), 1u) << "lifted off every item";
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndItemsLetTheTouchPass)
{
    Node* holder = Node::create();
    Menu* menu = menuAtOrigin();
    MenuItem* item = button(menu, Point(100, 100), "item");
    holder->addChild(menu);
    scene->addChild(holder);
    // At priority 0 it comes after the menu at -128, so it receives just the touches the menu lets
    // pass.
    SwallowingLayer* below = SwallowingLayer::create(0);
    scene->addChild(below);

    // Each case has a switch that takes true to turn its part off and false to turn it on again.
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    } cases[] = {
        {"disabled item", [&](bool off) { item->setEnabled(!off); }},
        {"disabled menu", [&](bool off) { menu->setEnabled(!off); }},
        {"hidden ancestor", [&](bool off) { holder->setVisible(!off); }},
        {"touches off", [&](bool off) { menu->setTouchEnabled(!off); }},
    };
    for (auto& c : cases) {
        c.set(true);
        touches().tap(Point(100, 100));
        // Turned back on before the next case, so that each one is tested alone.
        c.set(false);
        EXPECT_TRUE(pressed.empty()) << c.what;
    }
    // One touch for each of the four cases. The last tap, with everything on again, must go to the
    // item.
    EXPECT_EQ(below->taken, 4);
    touches().tap(Point(100, 100));
    EXPECT_EQ(pressed.size(), 1u);
}

// The two pictures take turns: pressing hides the normal one and shows the selected one, and
// lifting brings the normal one back.
TEST_F(MenuTest, SpriteItemShowsItsSelectedImageWhilePressed)
{
    Node* normal = Node::create();
    normal->setContentSize(Size(60, 30));
    Node* selected = Node::create();
    MenuItemSprite* item = MenuItemSprite::create(normal, selected);
    item->setPosition(100, 100);
    Menu* menu = menuAtOrigin();
    menu->addChild(item);
    scene->addChild(menu);
    // The item takes the size of its normal picture, which gives it an area to be touched; the
    // selected one was given no size.
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    touches().touchBegan(0, Point(100, 100));
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    touches().touchEnded(0, Point(100, 100));
    EXPECT_TRUE(normal->isVisible());
}

// The callback must see the new index, not the old one. From entry 0 the first activation steps to
// 1 and the second wraps round to 0, as there are two entries.
TEST_F(MenuTest, ToggleStepsToTheNextEntryBeforeItsCallback)
{
    std::vector<size_t> seen;
    MenuItem* on = MenuItem::create();
    MenuItem* off = MenuItem::create();
    on->setContentSize(Size(50, 50));
    off->setContentSize(Size(50, 50));
    MenuItemToggle* toggle = MenuItemToggle::createWithItems({on, off});
    toggle->setCallback([&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); });
    toggle->activate();
    toggle->activate();
    EXPECT_EQ(seen, std::vector<size_t>({1, 0}));
    EXPECT_EQ(toggle->selectedItem(), on);
    // The shown entry alone is a child of the toggle; the other is kept without a parent until its
    // turn comes.
    EXPECT_EQ(on->getParent(), toggle);
    EXPECT_EQ(off->getParent(), nullptr);
}
