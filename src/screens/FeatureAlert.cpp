#include "screens/FeatureAlert.h"

#include <cstdio>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/String.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItemSprite.h"
#include "screens/ScreenLayout.h"
#include "ui/GameSound.h"

using namespace engine;
using L = ScreenLayout;

namespace {
// Both the file to load and the key under which the destructor drops the texture; the two uses
// must stay the same string.
constexpr const char* kPanelFile = "Common/AlertBg_3.pvr.ccz";

// Picks the name for the current language and gives an empty string when the unit has none. The
// unit itself must not be null; descriptionText() checks that first.
std::string nameOf(const quenvale::QVAdUnit* unit)
{
    const String* name = L::isChinese() ? unit->getAppNameZh() : unit->getAppNameEn();
    return name ? name->getString() : std::string();
}
} // namespace

FeatureAlert* FeatureAlert::create()
{
    auto* alert = new FeatureAlert();
    return engine::autoreleasedIfInitialized(alert, alert->init());
}

FeatureAlert::~FeatureAlert()
{
    TextureCache::getInstance()->removeTextureForKey(kPanelFile);
}

bool FeatureAlert::init()
{
    // The play screen's store can open this alert too, after the main menu has gone.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("MainMenuLayer/FeatureAlert.plist");
    // The frames are registered before this call because the overrides look up their pictures by
    // frame name. The panel is used only after success, as getPanel() is dereferenced below
    // without a check.
    if (!QVAdAlertBase::init())
        return false;
    Sprite* panel = getPanel();
    const float middle = panel->getContentSize().width / 2;
    Sprite* title = L::frameSprite(L::byLanguage("FeatureAlert/FeatureAlertTitle_Zh.png", "FeatureAlert/FeatureAlertTitle.png"));
    title->setPosition(Point(middle, L::number(303, 404)));
    panel->addChild(title);
    Sprite* line = L::frameSprite("FeatureAlert/FeatureAlertLine.png");
    line->setPosition(Point(middle, L::number(132, 176)));
    panel->addChild(line);
    return true;
}

Sprite* FeatureAlert::getBGSprite()
{
    return Sprite::create(kPanelFile);
}

// The icon area is square, with a side of 80 or 120. getMissingIconSprite() scales its tile to the
// same size, so a change here carries over to it.
Size FeatureAlert::getIconSize()
{
    const float side = L::number(80, 120);
    return Size(side, side);
}

Point FeatureAlert::getIconPosition()
{
    return L::point(Point(94.5f, 199.5f), Point(126, 266));
}

// Sets only the look and the place; no action is attached here.
MenuItem* FeatureAlert::getCloseMenuItem()
{
    MenuItemSprite* close = L::frameButton("FeatureAlert/FeatureAlertClose.png", "FeatureAlert/FeatureAlertCloseOn.png");
    close->setPosition(L::point(Point(390, 274), Point(520, 366)));
    return close;
}

void FeatureAlert::closeAction(Ref* sender)
{
    GameSound::sharedGameSound()->playEffect(SoundEffectButton);
    // Comes last, so nothing of this alert is touched after the base has handled the tap.
    QVAdAlertBase::closeAction(sender);
}

void FeatureAlert::installAction(Ref* sender)
{
    GameSound::sharedGameSound()->playEffect(SoundEffectButton);
    QVAdAlertBase::installAction(sender);
}

Sprite* FeatureAlert::getLoadingIconSprite()
{
    Sprite* loading = L::frameSprite("FeatureAlert/FeatureAlertLoading.png");
    // One full turn takes two seconds, repeated for as long as the sprite keeps its actions.
    loading->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    return loading;
}

Sprite* FeatureAlert::getMissingIconSprite()
{
    Sprite* tile = L::frameSprite("FeatureAlert/FeatureAlertNoIcon.png");
    // As large as an icon would be.
    const Size side = getIconSize();
    // The check avoids a division by zero when the frame is missing and the sprite has no width.
    // Scaling goes by width alone: a tile 160 wide with an icon side of 80 gets scale 0.5, and its
    // height shrinks in the same proportion.
    if (tile->getContentSize().width > 0)
        tile->setScale(side.width / tile->getContentSize().width);
    return tile;
}

std::string FeatureAlert::descriptionText()
{
    const quenvale::QVAdUnit* unit = getUnit();
    if (!unit)
        return {};
    char text[512];
    const int points = int(unit->getPoints());
    // No points means an unrewarded install, so the sentence must not promise coins.
    if (points <= 0) {
        std::snprintf(text, sizeof text, "%s %s", L::text("InstallMessage").c_str(), nameOf(unit).c_str());
    } else {
        // With the name Foo and 50 points the order is: invitation, Foo, reward text, 50, coin
        // word, exclamation mark. The order is fixed here for both languages, so translations have
        // to fit it. A longer sentence is cut to the buffer.
        std::snprintf(text, sizeof text, "%s %s %s %d %s!", L::text("InstallAndPlayMessage").c_str(), nameOf(unit).c_str(),
                      L::text("GetPointMessage").c_str(), points, L::text("QVPointWallSuffix", nullptr).c_str());
    }
    return text;
}

std::string FeatureAlert::installText()
{
    const quenvale::QVAdUnit* unit = getUnit();
    // Without a unit the points count as 0, which leads to the plain "PlayNow" caption instead of
    // a null access.
    const int points = unit ? int(unit->getPoints()) : 0;
    if (points <= 0)
        return L::text("PlayNow");
    char text[256];
    std::snprintf(text, sizeof text, "%s %d %s", L::text("FreeGet").c_str(), points,
                  L::text("QVPointWallSuffix", nullptr).c_str());
    return text;
}

Node* FeatureAlert::getDescriptionNode()
{
    FontDefinition font;
    font.fontName = "Arial-Bold";
    font.fontSize = L::number(22, 28);
    // A fixed box with vertical centring keeps a short sentence at the same middle height as a
    // long one; the left-middle anchor ties that height to the position below.
    font.dimensions = Size(L::number(207, 274), L::number(94, 118));
    font.alignment = TextAlignment::Left;
    font.verticalAlignment = VerticalTextAlignment::Center;
    LabelTTF* label = LabelTTF::createWithFontDefinition(descriptionText(), font);
    label->setAnchorPoint(Point(0, 0.5f));
    label->setPosition(L::point(Point(157.5f, 202.5f), Point(210, 270)));
    return label;
}

// Builds one state of the install button. The caption is read from installText() at this moment,
// so a later change of unit does not reach a button already built.
Node* FeatureAlert::installLook(bool pressed)
{
    Sprite* button = L::frameSprite("FeatureAlert/FeatureAlertInstall.png");
    FontDefinition font;
    font.fontName = "Arial";
    font.fontSize = L::number(22, 28);
    font.shadowEnabled = true;
    font.shadowOffset = Size(0, L::number(-2, -4));
    LabelTTF* label = LabelTTF::createWithFontDefinition(installText(), font);
    const Size& size = button->getContentSize();
    // The caption sits 2 or 4 above the true centre of the picture.
    label->setPosition(Point(size.width / 2, size.height / 2 + L::number(2, 4)));
    button->addChild(label);
    if (pressed) {
        // Only the picture darkens; the caption stays as it is.
        button->setColor(Color3B(128, 128, 128));
    }
    return button;
}

MenuItem* FeatureAlert::getInstallMenuItem()
{
    // Two separate calls, because a node can have only one parent and each state needs its own
    // picture and caption.
    MenuItemSprite* install = MenuItemSprite::create(installLook(false), installLook(true));
    install->setPosition(Point(getPanel() ? getPanel()->getContentSize().width / 2 : 0, L::number(74, 98)));
    return install;
}
