/*
 * Turns design values, frame names, string keys and seconds into points, sprites, buttons, labels
 * and texts. The functions keep no state and build on one another: frames named by the caller go
 * through frameSprite(), language choices through isChinese(), unlit digits through ledLabel().
 * Sizes and language are read at the call, so a finished node does not follow a later change.
 */
#include "screens/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "ZEVav/QVResNumber.h"
#include "ZEVav/QVResPoint.h"
#include "config/GameConfig.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
}

Point ScreenLayout::point(const Point& at480, const Point& at960)
{
    quenvale::QVResPoint* value = quenvale::QVResPoint::create();
    value->setPoint(at480, quenvale::kQVFitResolution480x800);
    value->setPoint(at960, quenvale::kQVResolution640x960);
    return value->getPoint();
}

float ScreenLayout::number(float at480, float at960)
{
    quenvale::QVResNumber* value = quenvale::QVResNumber::create();
    value->setNumber(at480, quenvale::kQVFitResolution480x800);
    value->setNumber(at960, quenvale::kQVResolution640x960);
    return value->floatValue();
}

bool ScreenLayout::isChinese()
{
    return quenvale::QVLanguageHelper::getCurrentLanguage() == quenvale::kQVLanguageChinese;
}

std::string ScreenLayout::languagePicture(const std::string& published)
{
    if (!isChinese())
        return published;
    // The search starts at the last slash, so a dot in a folder name is passed over, and the first
    // dot after it counts, which keeps a double extension whole: "a.b/Win.pvr.ccz" becomes
    // "a.b/Win_z.pvr.ccz". A name without a dot gets "_z" at its end.
    const size_t dot = published.find('.', published.rfind('/') == std::string::npos ? 0 : published.rfind('/'));
    const std::string variant = dot == std::string::npos ? published + "_z" : published.substr(0, dot) + "_z" + published.substr(dot);
    // A maker's art may ship the published picture alone: it stands for every language then.
    if (engine::TextureCache::getInstance()->textureForKey(variant)
        || engine::FileUtils::getInstance()->isFileExist(variant))
        return variant;
    return published;
}

const char* ScreenLayout::byLanguage(const char* zh, const char* en)
{
    return isChinese() ? zh : en;
}

Sprite* ScreenLayout::frameSprite(const std::string& name)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : Sprite::create();
}

Sprite* ScreenLayout::frameWithCaption(const std::string& base, const std::string& caption)
{
    Sprite* sprite = frameSprite(base);
    Sprite* text = frameSprite(caption);
    const Size& size = sprite->getContentSize();
    text->setPosition(Point(size.width / 2, size.height / 2));
    sprite->addChild(text);
    // Lets the caption fade together with the base sprite.
    sprite->setCascadeOpacityEnabled(true);
    return sprite;
}

MenuItemSprite* ScreenLayout::frameButton(const std::string& normal, const std::string& pressed)
{
    return MenuItemSprite::create(frameSprite(normal), frameSprite(pressed));
}

MenuItemLabel* ScreenLayout::pillButton(const std::string& words, const std::string& pillFrame, float fontSize)
{
    Sprite* pill = frameSprite(pillFrame);
    const Size size = pill->getContentSize();
    // The label is as large as the pill, so a tap anywhere on the pill presses it.
    LabelTTF* label = LabelTTF::create(words, "Arial", fontSize, size, TextAlignment::Center, VerticalTextAlignment::Center);
    // The pill is a child of the label, so it is placed in the label's coordinates, and order -1
    // draws it behind the words.
    pill->setPosition(Point(size.width / 2, size.height / 2));
    label->addChild(pill, -1);
    return MenuItemLabel::create(label);
}

MenuItemSprite* ScreenLayout::tintedButton(Sprite* normal, Sprite* pressed, const Color3B& tint)
{
    // Carries the tint on to children, such as the caption from frameWithCaption(). The two states
    // need separate sprites, since the tint would otherwise colour the normal one too.
    pressed->setCascadeColorEnabled(true);
    pressed->setColor(tint);
    return MenuItemSprite::create(normal, pressed);
}

std::string ScreenLayout::text(const char* key, const char* table)
{
    return quenvale::QVLocalizedString::sharedInstance()->getLocalizedString(key, table)->getCString();
}

LabelTTF* ScreenLayout::ledLabel(const std::string& text, float size, const Color3B& color)
{
    LabelTTF* label = LabelTTF::create(text, kLedFont, size);
    label->setColor(color);
    return label;
}

LabelTTF* ScreenLayout::addUnlitDigits(Node* parent, const char* digits, float size, const Point& anchor,
                                       const Point& at)
{
    // Give the same size, anchor and point as the lit label, or the two rows of digits will not
    // cover each other.
    LabelTTF* unlit = ledLabel(digits, size, GameConfig::getDarkLabelColor());
    unlit->setOpacity(kUnlitOpacity);
    unlit->setAnchorPoint(anchor);
    unlit->setPosition(at);
    parent->addChild(unlit);
    return unlit;
}

// The test below is written as a negation so that a NaN, which fails every comparison, also
// becomes 0.
std::string ScreenLayout::clockText(double seconds)
{
    // At most 100000 hours: any further (a damaged time) still prints, as a full clock.
    if (!(seconds > 0))
        seconds = 0;
    // The cap prints as 99999:59:59 and keeps the conversion to a 32-bit long in range.
    seconds = std::min(seconds, 359999999.0);
    // Fractions are cut, not rounded: 3725.9 gives whole 3725, then 1 hour, 2 minutes and 5.9
    // seconds cut to 5, so "01:02:05".
    const long whole = long(std::floor(seconds));
    const long hours = whole / 3600;
    const long minutes = (whole % 3600) / 60;
    const long rest = long(seconds - 3600.0 * hours - 60.0 * minutes);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", hours, minutes, rest);
    return text;
}
