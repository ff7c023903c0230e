// GameLayer: the first-play tutorial. A dark overlay shows one control at a time (copies
// of the real controls, with the same callbacks) with a text and an arrow, through one
// scripted round: bet, play (a sure win), double with left, win a gamble, lose one, read
// the pay table. Nothing of it touches the player's coins.
#include <cstdio>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/String.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemLabel.h"
#include "ui/AnimatedLabel.h"
#include "screens/BetMenuItem.h"
#include "screens/GameLayer.h"
#include "screens/HelpLayer.h"
#include "screens/ScreenLayout.h"

using namespace engine;

namespace {

constexpr const char* kTextTable = "Text/UIText.plist";
constexpr float kHelpFontSize = 26;
constexpr float kLuckyFontSize = 22;
constexpr float kPayTableFontSize = 24;
// Pictures and multiples are placed upward from this line and each further row one kPayTableRow
// lower, so the fourth row's bottom is 566 - 3 * 74 = 344, above the two lucky rows.
constexpr float kPayTableTop = 566;    // the first row's bottom
constexpr float kPayTableRow = 74;
// Four columns from the left margin of 12 end at 12 + 4 * 114 = 468, which leaves the same margin
// on a width of 480.
constexpr float kPayTableColumn = 114;
constexpr float kPayTableGap = 10;     // a multiple's least room before the next picture
// The hints wrap within this width, clear of the screen's edges, on a dark panel of their own
// so they read over the ring's squares.
constexpr float kHelpTextWidth = 420;
constexpr float kHelpPanelPadding = 10;
const Color4B kHelpPanelColour(10, 4, 24, 225);
// The z-orders work as a set among the screen's children: 11 darkens what lies below it, 12 lifts
// a display over the dark layer so it looks lit, and -11 is where the random number panel goes
// back to.
constexpr int kOverlayZOrder = 11;
constexpr int kRaisedZOrder = 12;
constexpr int kPanelZOrder = -11;
constexpr int kWinTitleTag = 11;
constexpr uint8_t kOverlayOpacity = 204;

// A key without a text gives an empty string, so callers can pass the result straight to a label.
std::string helpText(const char* key)
{
    String* text = quenvale::QVLocalizedString::sharedInstance()->getLocalizedString(key, kTextTable);
    return text ? text->getString() : std::string();
}

// Falls back to an empty sprite when the frame cannot be made, so callers set anchor and position
// without a null check.
Sprite* frameSprite(const std::string& name)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : Sprite::create();
}

/// A look of a control made of the same frame as the original's.
Node* copyLook(Node* look)
{
    auto* sprite = dynamic_cast<Sprite*>(look);
    // A null look, a look that is no sprite and a sprite without a texture all end here as a blank
    // sprite, so the copied button still gets a node for each state.
    if (!sprite || !sprite->getTexture())
        return Sprite::create();
    return Sprite::createWithSpriteFrame(sprite->displayFrame());
}

// Both fields are for display only; the multiple is a ready-made text and no payout is computed
// from it.
struct PayTableEntry {
    const char* picture;
    const char* multiple;
};

// Indexed [row][column] with row 0 at the top of the screen.
constexpr PayTableEntry kPayTable[4][4] = {
    {{"Help/apple5.png", "=5"}, {"Help/apple3.png", "=3"}, {"Help/orange10.png", "=10"}, {"Help/orange3.png", "=3"}},
    {{"Help/ring20.png", "=20"}, {"Help/ring3.png", "=3"}, {"Help/pear15.png", "=15"}, {"Help/pear3.png", "=3"}},
    {{"Help/melon20.png", "=20"}, {"Help/melon3.png", "=3"}, {"Help/star30.png", "=30"}, {"Help/star3.png", "=3"}},
    {{"Help/seven40.png", "=40"}, {"Help/seven3.png", "=3"}, {"Help/Bar120.png", "=120"}, {"Help/bar50.png", "=50"}},
};

// The text and the arrow of steps 1 to 7; the arrow turns about its centre.
struct HelpPage {
    const char* text;
    Point textAt;
    Point arrowAt;
    float arrowRotation;
};

// Indexed by step - 1, so step 4 reads entry 3, "HelpTapBigSmallBet". textAt is the bottom centre
// of the text, because the label is anchored there; longer texts grow upward from it.
const HelpPage kHelpPages[7] = {
    {"HelpPlay", Point(240, 260), Point(350, 236), 300},
    {"HelpYouWin", Point(240, 530), Point(210, 610), 150},
    {"HelpPressLeftArrow", Point(240, 260), Point(110, 240), 60},
    {"HelpTapBigSmallBet", Point(240, 290), Point(289, 253), 0},
    {"HelpYouWinDoubleUp", Point(240, 550), Point(237, 615), 150},
    {"HelpContinueBet", Point(240, 285), Point(289, 253), 0},
    {"HelpYouLostDoubleUp", Point(240, 472), Point(240, 609), 150},
};

} // namespace

void GameLayer::nextHelpStep(Ref*)
{
    // A delayed step may come due after the tutorial was skipped.
    if (!round.getIsHelpMode())
        return;
    int step = helpStep;
    // Advanced before the step runs, so helpStep names the next step and not the one on show:
    // while step 3 is being set up it is already 4.
    helpStep += 1;
    runHelpStep(step);
}

// Step 0 builds the overlay, 1 to 7 show one page each, 8 shows the pay table and 9 closes the
// tutorial. Steps 1 to 8 use the label, panel and arrow unchecked, so step 0 must have run first.
void GameLayer::runHelpStep(int step)
{
    switch (step) {
    case 0:
        startHelp();
        return;
    case 8:
        // Step 4 raised this panel and steps 5 to 7 left it up, so it is put back here, together
        // with the win label that step 7 raised.
        reorderChild(randomNumberBg.get(), kPanelZOrder);
        reorderChild(winLabel.get(), 0);
        showHelpWinTitle(false);
        helpTextLabel->setVisible(false);
        helpTextPanel->setVisible(false);
        helpArrow->setVisible(false);
        showPayTable();
        return;
    case 9:
        leaveHelp();
        return;
    default:
        break;
    }
    // Keeps the index into kHelpPages within 0 to 6; any step past 9 does nothing.
    if (step < 1 || step > 7)
        return;
    showHelpControls(step);
    const HelpPage& page = kHelpPages[step - 1];
    Point textAt = page.textAt;
    if (step == 7 && quenvale::QVLanguageHelper::getCurrentLanguage() == quenvale::kQVLanguageChinese)
        textAt.y = 492; // the Chinese text takes one line less
    showHelpText(page.text, textAt);
    placeHelpArrow(Point(0.5f, 0.5f), page.arrowAt, page.arrowRotation);
}

// Each case changes only what differs from the step before, so the steps depend on their order:
// step 2 hides the play copy that step 1 showed, and step 4 hides the left copy of step 3.
void GameLayer::showHelpControls(int step)
{
    MenuItemSprite* gamble[] = {helpSmallItem.get(), helpBigItem.get()};
    // Steps 2, 5 and 7 follow a run or roll that hid the overlay.
    if (step == 2 || step == 5 || step == 7)
        helpLayer->setVisible(true);
    switch (step) {
    case 1:
        // The bet copies are visible from the moment they are built, for the betting prompt of
        // step 0, and give way here to the play copy.
        for (auto& bet : helpBetItems)
            if (bet)
                bet->setVisible(false);
        showHelpCopies({helpPlayItem.get()}, true);
        break;
    case 2:
        showHelpCopies({helpPlayItem.get()}, false);
        break;
    case 3:
        showHelpCopies({helpLeftItem.get()}, true);
        break;
    case 4:
        showHelpCopies({helpLeftItem.get()}, false);
        showHelpCopies({gamble[0], gamble[1]}, true);
        reorderChild(randomNumberBg.get(), kRaisedZOrder);
        break;
    case 5:
        showHelpCopies({gamble[0], gamble[1]}, false);
        // Only the label is changed here, not the round: with getWinCoins() at 10 it is given 40.
        winLabel->setTargetCount(4 * round.getWinCoins(), false);
        break;
    case 6:
        // Puts the label back under the dark layer after step 5 had it lit, while the big and
        // small copies that step 5 hid return for the second gamble.
        reorderChild(winLabel.get(), 0);
        showHelpCopies({gamble[0], gamble[1]}, true);
        round.reopenGamble();
        break;
    case 7:
        showHelpCopies({gamble[0], gamble[1]}, false);
        winLabel->setTargetCount(0, false);
        break;
    default:
        break;
    }
    bool winShown = step == 2 || step == 5 || step == 7;
    showHelpWinTitle(winShown);
    if (winShown)
        reorderChild(winLabel.get(), kRaisedZOrder);
}

// Order matters: the layer must exist before buildHelpCopies asks for its menu, and the panel and
// label before showHelpText fills them. The real menu is disabled so that only the copies answer
// taps, until leaveHelp enables it again.
void GameLayer::startHelp()
{
    helpLayer.reset(HelpLayer::create());
    rootMenu->setEnabled(false);
    buildHelpCopies();
    const Size win = getWinSize();
    helpLayer->addChild(LayerColor::create(Color4B(0, 0, 0, kOverlayOpacity), win.width, win.height), 0);
    // Starts with no size; showHelpText fits it to each text. It is added before the label at the
    // same z-order, so the text lies over it.
    helpTextPanel.reset(LayerColor::create(kHelpPanelColour, 0, 0));
    helpLayer->addChild(helpTextPanel.get(), 1);
    helpTextLabel.reset(LabelTTF::create("", "Arial", kHelpFontSize, Size(kHelpTextWidth, 0), TextAlignment::Center));
    helpTextLabel->setAnchorPoint(Point(0.5f, 0));
    helpLayer->addChild(helpTextLabel.get(), 1);
    showHelpText("HelpTapToBet", Point(240, 158));
    helpArrow.reset(frameSprite("GameLayer/arrow.png"));
    helpLayer->addChild(helpArrow.get(), 1);
    // This first arrow is anchored at its bottom centre, unlike those of steps 1 to 7.
    placeHelpArrow(Point(0.5f, 0), Point(240, 100), 0);
    addChild(helpLayer.get(), kOverlayZOrder);
    // A button of its own over the marquee, where it covers none of the screen's controls.
    MenuItemLabel* skip = ScreenLayout::pillButton(helpText("HelpSkip"), "Help/button_skip.png", 20);
    // The button belongs to the help layer, so it disappears with the overlay whenever that is
    // hidden and goes when the layer is removed.
    skip->setTarget(this, &GameLayer::exitHelp);
    skip->setPosition(Point(win.width / 2, win.height - 34));
    helpLayer->getBaseMenu()->addChild(skip);
}

// The copies take the anchor and position of the originals, so each appears exactly over the real
// control. They start hidden, except the bets. A missing original leaves a null copy, which
// showHelpCopies and step 1 skip.
void GameLayer::buildHelpCopies()
{
    Menu* menu = helpLayer->getBaseMenu();
    auto copy = [menu, this](MenuItemSprite* real, void (GameLayer::*action)(Ref*)) -> MenuItemSprite* {
        if (!real)
            return nullptr;
        MenuItemSprite* item = MenuItemSprite::create(copyLook(real->getNormalImage()),
                                                      copyLook(real->getSelectedImage()), this, action);
        item->setAnchorPoint(real->getAnchorPoint());
        item->setPosition(real->getPosition());
        item->setVisible(false);
        menu->addChild(item);
        return item;
    };
    helpMainMenuItem.reset(copy(mainMenuItem.get(), &GameLayer::mainMenuItemAction));
    helpStoreItem.reset(copy(storeMenuItem.get(), &GameLayer::storeMenuItemAction));
    helpLeftItem.reset(copy(leftMenuItem.get(), &GameLayer::leftMenuItemAction));
    helpRightItem.reset(copy(rightMenuItem.get(), &GameLayer::rightMenuItemAction));
    helpSmallItem.reset(copy(smallMenuItem.get(), &GameLayer::betSmallMenuItemAction));
    helpBigItem.reset(copy(bigMenuItem.get(), &GameLayer::betBigMenuItemAction));
    helpPlayItem.reset(copy(playMenuItem.get(), &GameLayer::playMenuItemAction));
    // Slots count from 1 and the arrays from 0, so slot 1 is kept at index 0. The tag carries the
    // slot number.
    for (int slot = 1; slot <= kBetSlotCount; ++slot) {
        BetMenuItem* real = betMenuItems[slot - 1].get();
        BetMenuItem* item = real ? BetMenuItem::createWithIndex(slot) : nullptr;
        if (!item)
            continue;
        item->setTarget(this, &GameLayer::betMenuItemAction);
        item->setTag(slot);
        item->setAnchorPoint(real->getAnchorPoint());
        item->setPosition(real->getPosition());
        menu->addChild(item);
        helpBetItems[slot - 1].reset(item);
    }
}

void GameLayer::showHelpCopies(std::initializer_list<MenuItemSprite*> copies, bool visible)
{
    for (MenuItemSprite* copy : copies)
        if (copy)
            copy->setVisible(visible);
}

// The string must be set before the size is read, since the panel is fitted to the new text. A
// text of 200 by 60 at (240, 260) gets a panel of 220 by 80 with its lower left corner at (130,
// 250).
void GameLayer::showHelpText(const char* key, const Point& position)
{
    helpTextLabel->setString(helpText(key));
    helpTextLabel->setPosition(position);
    helpTextLabel->setVisible(true);
    const Size text = helpTextLabel->getContentSize();
    helpTextPanel->setContentSize(Size(text.width + 2 * kHelpPanelPadding, text.height + 2 * kHelpPanelPadding));
    helpTextPanel->setPosition(Point(position.x - text.width / 2 - kHelpPanelPadding, position.y - kHelpPanelPadding));
    helpTextPanel->setVisible(true);
}

void GameLayer::placeHelpArrow(const Point& anchor, const Point& position, float rotation)
{
    helpArrow->setAnchorPoint(anchor);
    helpArrow->setPosition(position);
    helpArrow->setRotation(rotation);
    helpArrow->setVisible(true);
}

void GameLayer::showHelpWinTitle(bool visible)
{
    // Made on the first request to show it, which is step 2; the request of step 1 to hide it
    // finds no title and does nothing.
    if (!helpWinTitle && visible) {
        helpWinTitle.reset(frameSprite("Help/wintitle.png"));
        helpWinTitle->setAnchorPoint(Point(0, 0));
        helpWinTitle->setPosition(Point(29, 660));
        helpLayer->addChild(helpWinTitle.get(), 1, kWinTitleTag);
    }
    if (helpWinTitle)
        helpWinTitle->setVisible(visible);
}

// Everything hangs on one node that is added to the help layer at the end, so the table needs no
// member of its own and goes away with the layer.
void GameLayer::showPayTable()
{
    Node* table = Node::create();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const PayTableEntry& entry = kPayTable[row][column];
            // Four columns of a picture and its multiple fill the width between margins of
            // 12; a multiple keeps kPayTableGap clear of the next column's picture and of the
            // edge, shrunk when it would not.
            Point offset(column * kPayTableColumn, -row * kPayTableRow);
            Sprite* picture = frameSprite(entry.picture);
            picture->setAnchorPoint(Point(0, 0));
            // Row 1, column 2 has the offset (228, -74), which puts its picture at (240, 492).
            picture->setPosition(Point(12, kPayTableTop) + offset);
            table->addChild(picture);
            LabelTTF* multiple = LabelTTF::create(entry.multiple, "Arial", kPayTableFontSize);
            multiple->setAnchorPoint(Point(0, 0));
            const float left = 12 + picture->getContentSize().width + 3;
            multiple->setPosition(Point(left, kPayTableTop + 15) + offset);
            // This comes to 101 minus the picture's width, so pictures must stay narrower than
            // that. A picture 60 wide leaves 41, and a multiple 50 wide is then scaled to 0.82.
            const float room = kPayTableColumn - (left - 12) - kPayTableGap;
            if (multiple->getContentSize().width > room)
                multiple->setScale(room / multiple->getContentSize().width);
            table->addChild(multiple);
        }
    }
    auto addPicture = [table](const char* frame, const Point& at) {
        Sprite* picture = frameSprite(frame);
        picture->setAnchorPoint(Point(0, 0));
        picture->setPosition(at);
        table->addChild(picture);
    };
    auto addText = [table](const char* key, const Point& at, const Point& anchor, float size, float width = 0) {
        LabelTTF* text = LabelTTF::create(helpText(key), "Arial", size, Size(width, 0),
                                          anchor.x == 0 ? TextAlignment::Left : TextAlignment::Center);
        text->setAnchorPoint(anchor);
        text->setPosition(at);
        table->addChild(text);
    };
    // One row per lucky square under the grid, each line wrapped short of the right edge.
    constexpr float kLuckyTextWidth = 480 - 78 - 12;
    addPicture("Help/smalllucky.png", Point(12, 262));
    // Anchored at its vertical centre, 28 above the picture's bottom, so the text spreads evenly
    // up and down from there however many lines it wraps to. The big lucky row keeps the same
    // distance, 196 to 224.
    addText("HelpSmallLuck", Point(78, 290), Point(0, 0.5f), kLuckyFontSize, kLuckyTextWidth);
    addPicture("Help/biglucky.png", Point(12, 196));
    addText("HelpBigLuck", Point(78, 224), Point(0, 0.5f), kLuckyFontSize, kLuckyTextWidth);
    // Under the win and credit displays, which stay lit above the table.
    addText("HelpPayTable", Point(240, kPayTableTop + 56 + 8), Point(0.5f, 0), kHelpFontSize);
    addText("HelpTapToContinue", Point(240, 120), Point(0.5f, 0), kHelpFontSize);
    helpLayer->addChild(table, 1);
}

// Shared end of the tutorial, reached from step 9 and from the skip button. It does not lower the
// raised displays; step 8 or exitHelp has to do that first.
void GameLayer::leaveHelp()
{
    if (helpLayer) {
        helpLayer->removeFromParentAndCleanup(true);
        helpLayer.reset();
    }
    rootMenu->setEnabled(true);
    // The round leaves the tutorial before the counters are redrawn, so they show its state
    // afterwards; the credit label is then set from the profile's coins.
    round.leaveHelp();
    showAllBetCounts();
    coinsLabel->setTargetCount(DataSource::sharedDataSource()->getGameUser()->getCoinsCount(), false);
}

// Can come at any step, so it resets the win label and both z-orders without asking which step
// raised them. A second press after the tutorial has ended returns at the check.
void GameLayer::exitHelp(Ref*)
{
    if (!round.getIsHelpMode())
        return;
    reorderChild(winLabel.get(), 0);
    winLabel->setTargetCount(0, false);
    reorderChild(randomNumberBg.get(), kPanelZOrder);
    leaveHelp();
}
