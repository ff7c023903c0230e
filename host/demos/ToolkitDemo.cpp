/*
 * Builds a single demo screen and keeps it moving. The scene function first sets the search paths,
 * the texture key and the atlases, and only then creates the layer, because the layer asks the
 * sprite-frame cache which art exists while it builds its rows. A missing sprite frame is replaced
 * by a generated disc or bar, and a digit label or particle effect that cannot be made is left
 * out. Once built, the layer is driven by the scheduler: a per-frame update moves the progress bar
 * and the comet, and two timers open the next alert and restart the burst effects.
 */
#include "host/demos/ToolkitDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVResolutionHelper.h"
#include "config/BuildSettings.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "ui/AlertBase.h"
#include "ui/AnimateLabel.h"
#include "ui/GraySprite.h"
#include "ui/LabelSpriteFrame.h"
#include "ui/ParticleUtil.h"

using namespace engine;

namespace {

const Color4B kBackground(20, 28, 56, 255);
const Color3B kCaptionColour(170, 180, 210);
constexpr const char* kLedFontAsset = "Font/font_led.ttf";
constexpr const char* kLedFontSystem = "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf";
// Times here are in seconds. An alert is told to close kAlertHold + 0.45 = 2.05 seconds after it
// is shown, which must stay below kAlertPeriod, or the next alert would open over one that is
// still up.
constexpr float kFirstAlertDelay = 2;
constexpr float kAlertPeriod = 3;
constexpr float kAlertHold = 1.6f;
constexpr float kBurstPeriod = 1.4f;

bool chinese()
{
    return quenvale::QVLanguageHelper::getCurrentLanguage() == quenvale::kQVLanguageChinese;
}

/// A soft-edged disc, premultiplied: the stand-in for art that is not there.
Texture2D* discTexture(int side, const Color3B& colour)
{
    std::vector<uint8_t> pixels(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The half pixel measures from pixel centres, and dividing by the radius makes the
            // distance 0 in the middle and 1 at the rim. Corners come out above 1.
            float distance = std::hypot(x + 0.5f - side / 2.f, y + 0.5f - side / 2.f) / (side / 2.f);
            // Opacity falls from full to nothing over the outer two pixels. For side 64 the factor
            // is 16, so alpha reaches 1 at distance 0.9375, which is 30 of the 32 pixels of
            // radius. The clamp keeps the corners at 0 and the middle at 1.
            float alpha = std::fmax(0.f, std::fmin(1.f, (1 - distance) * side / 4));
            uint8_t* p = &pixels[(size_t(y) * side + x) * 4];
            // Each colour channel is scaled by alpha to match the premultiplied format: at alpha
            // 0.5 a red of 230 is stored as 115.
            p[0] = uint8_t(colour.r * alpha), p[1] = uint8_t(colour.g * alpha), p[2] = uint8_t(colour.b * alpha);
            p[3] = uint8_t(255 * alpha);
        }
    }
    return Texture2D::createWithData(pixels.data(), side, side, true);
}

// The answer depends on the atlases loaded so far, so it means something only after
// prepareLikeTheLaunch has run.
bool hasFrame(const std::string& name)
{
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

Sprite* frameOrDisc(const std::string& frame, const Color3B& colour)
{
    return hasFrame(frame) ? Sprite::createWithSpriteFrameName(frame) : Sprite::createWithTexture(discTexture(64, colour));
}

// The grey counterpart of frameOrDisc. Both return a plain Sprite pointer, so addSprites can
// scale, tint and place either kind with the same code.
Sprite* greyFrameOrDisc(const std::string& frame, const Color3B& colour)
{
    if (hasFrame(frame))
        return GraySprite::createWithSpriteFrameName(frame);
    return GraySprite::createWithTexture(discTexture(64, colour));
}

// The label is already a child of the parent when it is returned, so callers must not add it again
// and may ignore the result.
LabelTTF* text(Node* parent, const std::string& words, float size, const Point& at, const Color3B& colour = Color3B::white())
{
    LabelTTF* label = LabelTTF::create(words, "Arial", size);
    label->setFontFillColor(colour);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

/// A modal alert with a title in both languages and an OK button, for one animation type.
class DemoAlert : public AlertBase {
public:
    // Returns null when the background cannot be set up; the reference from new is then released
    // here. addTitle needs the content size and rootMenu, neither of which this class sets itself,
    // so it runs after the base-class steps. The object is autoreleased only once it is complete,
    // and the caller has to show it to keep it.
    static DemoAlert* create(AlertAnimationType type, const std::string& english, const std::string& chinese)
    {
        auto* alert = new DemoAlert();
        Node* panel = panelNode();
        if (!alert->initWithBackgroundNode(panel)) {
            alert->release();
            return nullptr;
        }
        alert->setAnimationType(type);
        alert->load();
        alert->createView();
        alert->addTitle(english, chinese);
        alert->autorelease();
        return alert;
    }

private:
    DemoAlert() = default;

    // Falls back to the plain panel both when the art file is absent and when it exists but gives
    // no sprite.
    static Node* panelNode()
    {
        Sprite* art = FileUtils::getInstance()->isFileExist("Common/AlertBg_1.pvr.ccz")
            ? Sprite::create("Common/AlertBg_1.pvr.ccz")
            : nullptr;
        if (art)
            return art;
        LayerColor* plain = LayerColor::create(Color4B(60, 70, 120, 255), 380, 240);
        return plain;
    }

    // The title parameter cannot be named chinese as in create, since it would hide the chinese()
    // function that picks the button's text.
    void addTitle(const std::string& english, const std::string& chineseTitle)
    {
        // Positions are fractions of the panel, so they fit the art and the plain panel alike. On
        // the 240-high plain panel the two titles sit at 158.4 and 120 and the button at 60.
        const Size size = getContentSize();
        text(this, english, 30, Point(size.width / 2, size.height * 0.66f), Color3B(255, 230, 120));
        text(this, chineseTitle, 26, Point(size.width / 2, size.height * 0.5f));
        MenuItemLabel* ok = MenuItemLabel::create(LabelTTF::create(chinese() ? "\xe5\xa5\xbd" : "OK", "Arial", 28),
            [this](Ref*) { dismiss(true); });
        ok->setPosition(size.width / 2, size.height * 0.25f);
        rootMenu->addChild(ok);
    }
};

struct AlertKind {
    AlertAnimationType type;
    const char* english;
    const char* chinese;
};

// The order here is the order on screen. nextAlert takes the length from the array, so an added
// entry joins the cycle without other changes.
constexpr AlertKind kAlertKinds[] = {
    {kAlertAnimationScale, "Alert: scale", "\xe5\xbc\xb9\xe7\xaa\x97\xef\xbc\x9a\xe7\xbc\xa9\xe6\x94\xbe"},
    {kAlertAnimationFromLeft, "Alert: from the left", "\xe5\xbc\xb9\xe7\xaa\x97\xef\xbc\x9a\xe4\xbb\x8e\xe5\xb7\xa6\xe4\xbe\xa7"},
    {kAlertAnimationFromTop, "Alert: from the top", "\xe5\xbc\xb9\xe7\xaa\x97\xef\xbc\x9a\xe4\xbb\x8e\xe9\xa1\xb6\xe9\x83\xa8"},
    {kAlertAnimationFromRight, "Alert: from the right", "\xe5\xbc\xb9\xe7\xaa\x97\xef\xbc\x9a\xe4\xbb\x8e\xe5\x8f\xb3\xe4\xbe\xa7"},
    {kAlertAnimationFromBottom, "Alert: from the bottom", "\xe5\xbc\xb9\xe7\xaa\x97\xef\xbc\x9a\xe4\xbb\x8e\xe5\xba\x95\xe9\x83\xa8"},
    {kAlertAnimationNone, "Alert: no animation", "\xe5\xbc\xb9\xe7\xaa\x97\xef\xbc\x9a\xe6\x97\xa0\xe5\x8a\xa8\xe7\x94\xbb"},
};

/// The demo's one layer: builds the rows and runs the progress bar and the alert cycle.
class DemoLayer : public Layer {
public:
    // The layer holds the reference from new while build adds children and timers, then passes it
    // to the autorelease pool; the scene keeps the layer by adding it.
    static DemoLayer* create()
    {
        auto* layer = new DemoLayer();
        layer->init();
        layer->build();
        layer->autorelease();
        return layer;
    }

    void update(float dt) override
    {
        // The bar fills in four seconds, then starts again.
        percent = std::fmod(percent + dt * 25, 100.f);
        if (bar)
            bar->setPercentage(percent);
        moveComet(dt);
    }

    void nextAlert(float)
    {
        // The index only grows and the remainder wraps it, so the seventh call, with index 6,
        // shows entry 0 again. It advances before the alert is made, so a kind that fails is
        // passed over instead of being tried again.
        const AlertKind& kind = kAlertKinds[alertIndex++ % std::size(kAlertKinds)];
        DemoAlert* alert = DemoAlert::create(kind.type, kind.english, kind.chinese);
        if (!alert)
            return;
        alert->showInNode(this, kind.type != kAlertAnimationNone);
        const bool animated = kind.type != kAlertAnimationNone;
        // The closing timer runs as an action on the alert itself, which is also the node its
        // callback captures. The type without animation is closed without one too, matching how it
        // was shown.
        alert->runAction(Sequence::create(DelayTime::create(kAlertHold + 0.45f),
            CallFunc::create([alert, animated] { alert->dismiss(animated); })));
    }

private:
    DemoLayer() = default;

    // Rows are laid out from the top down by fixed y values, around a centre line at x = 240. The
    // background takes order -100 to stay behind everything added after it.
    void build()
    {
        addChild(LayerColor::create(kBackground), -100);
        text(this, "Jubilora toolkit", 30, Point(240, 768));
        text(this, "\xe7\x95\x8c\xe9\x9d\xa2\xe5\xb7\xa5\xe5\x85\xb7\xe6\xbc\x94\xe7\xa4\xba", 26, Point(240, 732));
        addSprites(650);
        addDigitLabels(560);
        addLedLabel(480);
        addParagraphs(390);
        addProgressBar(250);
        addParticles();
        scheduleUpdate();
        schedule(&DemoLayer::nextAlert, kAlertPeriod, Scheduler::kRepeatForever, kFirstAlertDelay);
    }

    void addSprites(float y)
    {
        // The file name ends in -zh.png or -en.png, so this cell shows whether art follows the
        // current language.
        const std::string play = std::string("MainMenuLayer/button_play_1-") + (chinese() ? "zh" : "en") + ".png";
        // The shop frame appears plain, grey and tinted, and the play frame plain and grey, so
        // that cells with the same art differ only in their treatment.
        const struct {
            std::string frame;
            Color3B fallback;
            bool grey;
            Color3B tint;
            const char* caption;
        } row[] = {
            {"MainMenuLayer/button_shop_1.png", Color3B(230, 60, 50), false, Color3B::white(), "sprite"},
            {"MainMenuLayer/button_shop_1.png", Color3B(230, 60, 50), true, Color3B::white(), "grey"},
            {"MainMenuLayer/button_shop_1.png", Color3B(230, 60, 50), false, Color3B(120, 140, 255), "tinted"},
            {play, Color3B(80, 200, 90), false, Color3B::white(), "language art"},
            {play, Color3B(80, 200, 90), true, Color3B::white(), "grey"},
        };
        float x = 56;
        for (const auto& cell : row) {
            Sprite* sprite = cell.grey ? greyFrameOrDisc(cell.frame, cell.fallback) : frameOrDisc(cell.frame, cell.fallback);
            fitInto(sprite, 80, 80);
            sprite->setColor(cell.tint);
            sprite->setPosition(x, y);
            addChild(sprite);
            text(this, cell.caption, 14, Point(x, y - 52), kCaptionColour);
            // Play cells are followed by a wider step, which puts the five centres at x = 56, 140,
            // 224, 308 and 412.
            x += cell.frame == play ? 104 : 84;
        }
    }

    // Shrinks a node to fit the box, keeping its proportions, and never enlarges it: 160 by 100 in
    // an 80 by 80 box gets min(0.5, 0.8) = 0.5, while a 64-pixel disc stays at scale 1. An empty
    // node keeps its scale, which avoids dividing by zero.
    static void fitInto(Node* node, float width, float height)
    {
        const Size& size = node->getContentSize();
        if (size.width > 0 && size.height > 0)
            node->setScale(std::fmin(1.f, std::fmin(width / size.width, height / size.height)));
    }

    void addDigitLabels(float y)
    {
        LabelSpriteFrame* bonus = LabelSpriteFrame::create("+12500", "StoreAlert/countNumber_2/", "StoreAlert/StoreAlert.pvr.ccz");
        if (bonus) {
            bonus->setPosition(130, y);
            addChild(bonus);
        }
        AnimateLabel* counter = AnimateLabel::create("", "VideoADNumFont/", "Font/VideoADNumFont.pvr.ccz");
        if (counter) {
            // The format, the start value and the target are all set before startAnimate, which
            // counts from 0 towards 1234567.
            counter->setLabelFormat(kLabelFormatInteger);
            counter->setShowNumber(0);
            counter->setTargetNumber(1234567);
            counter->setPosition(350, y);
            addChild(counter);
            counter->startAnimate();
        }
        text(this, "sprite-frame digits", 14, Point(130, y - 40), kCaptionColour);
        text(this, "counting label", 14, Point(350, y - 40), kCaptionColour);
    }

    void addLedLabel(float y)
    {
        // The game's own font wins when the search paths contain it; otherwise a font installed at
        // a fixed system path is used.
        const std::string font = FileUtils::getInstance()->isFileExist(kLedFontAsset) ? kLedFontAsset : kLedFontSystem;
        LabelTTF* led = LabelTTF::create("012345.67", font, 42);
        led->setFontFillColor(Color3B(255, 80, 40));
        led->setPosition(240, y);
        addChild(led);
    }

    void addParagraphs(float y)
    {
        const char* english = "Free coins every four hours, a daily bonus for coming back, and a store full of coin packs.";
        const char* chineseText = "\xe6\xaf\x8f\xe5\x9b\x9b\xe5\xb0\x8f\xe6\x97\xb6\xe5\x8f\xaf\xe9\xa2\x86\xe5\x8f\x96"
                                  "\xe5\x85\x8d\xe8\xb4\xb9\xe9\x87\x91\xe5\xb8\x81\xef\xbc\x8c\xe6\xaf\x8f\xe5\xa4\xa9"
                                  "\xe5\x9b\x9e\xe6\x9d\xa5\xe8\xbf\x98\xe6\x9c\x89\xe6\xaf\x8f\xe6\x97\xa5\xe5\xa5\x96"
                                  "\xe5\x8a\xb1\xe3\x80\x82";
        LabelTTF* first = LabelTTF::create(english, "Arial", 20, Size(420, 0), TextAlignment::Center);
        first->setPosition(240, y);
        first->enableShadow(Size(2, -2), 0.8f);
        addChild(first);
        LabelTTF* second = LabelTTF::create(chineseText, "Arial", 20, Size(420, 0), TextAlignment::Center);
        second->setPosition(240, y - 58);
        addChild(second);
    }

    void addProgressBar(float y)
    {
        Sprite* fill = frameOrDisc("MainMenuLayer/progress.png", Color3B(60, 210, 90));
        // A disc is no use as a bar, so without the frame the fill becomes an opaque 300 by 20
        // green strip. At alpha 255 its colours need no scaling to count as premultiplied.
        if (!hasFrame("MainMenuLayer/progress.png")) {
            std::vector<uint8_t> green(300 * 20 * 4);
            for (size_t i = 0; i < green.size(); i += 4)
                green[i] = 60, green[i + 1] = 210, green[i + 2] = 90, green[i + 3] = 255;
            fill = Sprite::createWithTexture(Texture2D::createWithData(green.data(), 300, 20, true));
        }
        const Size size = fill->getContentSize();
        // The track shows as a border of 4 points around the fill. It is placed by its lower left
        // corner and the bar by its centre: a 300 by 20 fill at y = 250 gives a 308 by 28 track at
        // (86, 236). It is added first so that the bar is drawn over it.
        LayerColor* track = LayerColor::create(Color4B(8, 10, 20, 255), size.width + 8, size.height + 8);
        track->setPosition(240 - size.width / 2 - 4, y - size.height / 2 - 4);
        addChild(track);
        bar = ProgressTimer::create(fill);
        bar->setMidpoint(Point(0, 0.5f));
        bar->setBarChangeRate(Point(1, 0));
        bar->setPercentage(percent);
        bar->setPosition(240, y);
        addChild(bar);
        text(this, "progress bar", 14, Point(240, y - size.height / 2 - 18), kCaptionColour);
    }

    void addParticles()
    {
        const struct {
            ParticleType type;
            Point at;
        } bursts[] = {{kParticleCoinWater, Point(110, 40)}, {kParticleFirework, Point(370, 140)}};
        for (const auto& burst : bursts) {
            // Only effects that were made enter burstEffects, so burstAgain can use its entries
            // without a null check.
            if (ParticleSystemQuad* particles = ParticleUtil::createWithParticleType(burst.type)) {
                particles->setPosition(burst.at);
                addChild(particles);
                burstEffects.push_back(particles);
            }
        }
        // The comet gets no position here, as moveComet sets it on every update.
        comet = ParticleUtil::createWithParticleType(kParticleComet);
        if (comet)
            addChild(comet);
        schedule(&DemoLayer::burstAgain, kBurstPeriod);
    }

    // The coin and firework effects are single bursts: they start again now and then.
    void burstAgain(float)
    {
        for (ParticleSystemQuad* effect : burstEffects)
            effect->resetSystem();
    }

    void moveComet(float dt)
    {
        // At 2.5 radians a second a lap takes about 2.5 seconds. The path is an ellipse around
        // (240, 120), reaching from 170 to 310 across and from 70 to 170 up.
        cometAngle += dt * 2.5f;
        if (comet)
            comet->setPosition(240 + 70 * std::cos(cometAngle), 120 + 50 * std::sin(cometAngle));
    }

    // These pointers hold no reference of their own: the effects live as long as they remain
    // children of this layer.
    std::vector<ParticleSystemQuad*> burstEffects;  // children
    ParticleSystemQuad* comet = nullptr;            // a child
    float cometAngle = 0;
    ProgressTimer* bar = nullptr;  // a child
    // Starting at 40, the bar first reaches 100 after 60 / 25 = 2.4 seconds; later runs take the
    // full four.
    float percent = 40;
    size_t alertIndex = 0;
};

/// What the game's launch does before its first screen: the design resolution and search
/// paths, the texture key, and the atlases this screen draws from.
void prepareLikeTheLaunch()
{
    quenvale::QVResolutionHelper* resolution = quenvale::QVResolutionHelper::sharedResolutionHelper();
    const std::string folder = resolution->getSearchPatch()->getString();
    // The paths come first because the atlas checks below, and the art and font checks made later
    // by the layer, look files up through them.
    FileUtils::getInstance()->setSearchPaths({folder, "Sound", "Font", "Android/" + folder});
    // The key has to be in place before any atlas is loaded, since a texture encrypted with it
    // cannot be decoded otherwise.
    TextureCache::setPvrEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
        kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    for (const char* atlas : {"MainMenuLayer/MainMenuLayer.plist", "StoreAlert/StoreAlert.plist", "Font/VideoADNumFont.plist"}) {
        // A missing atlas is skipped without an error; its frames are then absent from the cache
        // and hasFrame sends the sprites to their fallbacks.
        if (FileUtils::getInstance()->isFileExist(atlas))
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    }
}

} // namespace

Scene* createToolkitDemoScene()
{
    prepareLikeTheLaunch();
    Scene* scene = Scene::create();
    scene->addChild(DemoLayer::create());
    return scene;
}
