/*
 * Builds the rate prompt and handles its two buttons. initWithBackgroundNode() hands the panel to
 * the base class, loads the atlas and then lets createView() place the parts. Both buttons play
 * the click sound and dismiss the alert, but the rate button first opens the rating page and marks
 * the app as rated.
 */
#include "screens/EvaluateAlert.h"

#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "engine/scene/Sprite.h"
#include "platform/QVGameCommon.h"
#include "screens/ScreenLayout.h"

using namespace engine;
using L = ScreenLayout;

EvaluateAlert* EvaluateAlert::create()
{
    auto* alert = new EvaluateAlert();
    return engine::autoreleasedIfInitialized(alert, alert->initWithBackgroundNode(Sprite::create("Common/AlertBg_4.pvr.ccz")));
}

bool EvaluateAlert::initWithBackgroundNode(Node* node)
{
    if (!AlertBase::initWithBackgroundNode(node))
        return false;
    // The atlas comes before createView(), which takes its frames from it by name.
    load();
    return createView();
}

void EvaluateAlert::load()
{
    AlertBase::load();
    loadTextureForKey("EvaluateAlert/EvaluateAlert");
}

bool EvaluateAlert::createView()
{
    // Keeps a repeated call from adding the buttons and pictures a second time.
    if (getViewBuilded())
        return true;
    AlertBase::createView();
    setAnimationType(kAlertAnimationScale);
    const float middle = getContentSize().width / 2;
    MenuItemSprite* close = L::frameButton("EvaluateAlert/button_close_1.png", "EvaluateAlert/button_close_2.png");
    close->setTarget(this, &EvaluateAlert::closeMenuItemAction);
    close->setPosition(L::point(Point(385, 337), Point(514, 450)));
    rootMenu->addChild(close);

    const char* caption = L::byLanguage("EvaluateAlert/ratetext_cn.png", "EvaluateAlert/ratetext_en.png");
    // The normal and the pressed look are composed separately but with the same caption picture,
    // so a press changes the background and not the words.
    rateButton = MenuItemSprite::create(L::frameWithCaption("EvaluateAlert/rate.png", caption),
                                        L::frameWithCaption("EvaluateAlert/rate_on.png", caption));
    rateButton->setTarget(this, &EvaluateAlert::rateMenuItemAction);
    // Title, star plate and button share the panel's height evenly, each clear of the next
    // and of the panel's border.
    rateButton->setPosition(Point(middle, L::number(80, 97)));
    rootMenu->addChild(rateButton);

    Sprite* plate = L::frameSprite("EvaluateAlert/content.png");
    plate->setPosition(Point(middle, L::number(215, 238)));
    addChild(plate);
    Sprite* text = L::frameSprite(L::byLanguage("EvaluateAlert/contexttext_cn.png", "EvaluateAlert/contexttext_en.png"));
    text->setPosition(Point(middle, L::number(164, 170)));
    addChild(text);
    Sprite* title = L::frameSprite(L::byLanguage("EvaluateAlert/title_zh.png", "EvaluateAlert/title_en.png"));
    title->setPosition(Point(middle, L::number(345, 496)));
    addChild(title);
    return true;
}

void EvaluateAlert::closeMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    dismiss(true);
}

void EvaluateAlert::rateMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    quenvale::QVGameCommon::openRateUrl();
    // Recorded as soon as the page has been asked for. openRateUrl() is not checked for a result,
    // so the mark means that the player chose to rate, not that a rating was given.
    DataSource::sharedDataSource()->getAppInfo()->markRated();
    dismiss(true);
}
