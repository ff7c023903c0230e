/*
 * Gives screens their common frame: keypad input, a replaceable background node behind the content
 * and a root menu in front of it. Initialising, loading and building the view are separate calls,
 * and nothing here chains them, so a concrete screen makes them in order. Sound calls go to the
 * shared GameSound and scene changes to the director; the layer itself holds just the background,
 * the menu and the built flag.
 */
#include "ui/LayerBoard.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/TransitionFade.h"
#include "ui/GameSound.h"

using namespace engine;

namespace {

constexpr float kSceneFadeSeconds = 0.5f;
// Children added with a z-order between these two values are drawn above the background and below
// the root menu.
constexpr int kBackgroundZOrder = -10;
constexpr int kRootMenuZOrder = 10;

} // namespace

LayerBoard::~LayerBoard() = default;

bool LayerBoard::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

void LayerBoard::setBackgroundNode(Node* node)
{
    // Without this check, setting the same node again would remove it with cleanup, which stops
    // its running actions.
    if (node == backgroundNode.get())
        return;
    // The local reference keeps the old node alive while it is being detached.
    RefPtr<Node> old = backgroundNode;
    if (old)
        old->removeFromParentAndCleanup(true);
    // Stored before it is added, so that subclasses routing children can recognise it.
    backgroundNode.reset(node);
    if (!node)
        return;
    // The position must refer to the anchor point for the centring below to work: a 640 by 960
    // node is placed at (320, 480) and so covers the layer from (0, 0).
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    const Size& size = node->getContentSize();
    node->setPosition(Point(size.width / 2, size.height / 2));
    addChild(node, kBackgroundZOrder);
    node->setCascadeOpacityEnabled(true);
}

Size LayerBoard::getWinSize() const
{
    return Director::getInstance()->getWinSize();
}

void LayerBoard::load()
{
}

void LayerBoard::unload()
{
    log("%s-->%s", "LayerBoard.cpp", "unload");
}

bool LayerBoard::createView()
{
    if (viewBuilded)
        return true;
    // Set before the menu is made, so a repeated call returns true without adding a second menu.
    viewBuilded = true;
    // rootMenu is a plain pointer and stays null until this runs; the addChild() below is what
    // keeps the menu alive, so it must not be used after being removed from the layer.
    rootMenu = Menu::create();
    rootMenu->setAnchorPoint(Point(0, 0));
    rootMenu->setPosition(Point(0, 0));
    rootMenu->setCascadeOpacityEnabled(true);
    addChild(rootMenu, kRootMenuZOrder);
    return true;
}

void LayerBoard::loadTextureForKey(const std::string& key)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(key + ".plist");
}

void LayerBoard::unloadTextureForKey(const std::string& key)
{
    // The key must be the one given to loadTextureForKey(), as both build the plist name from it.
    // The frames go first because they refer to the texture.
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(key + ".plist");
    TextureCache::getInstance()->removeTextureForKey(key + ".pvr.ccz");
}

// This and the sound methods below keep no state in the layer. One shared instance serves all
// screens, so one screen can stop or fade music that another started.
void LayerBoard::preloadBackground(SoundBackground background)
{
    GameSound::sharedGameSound()->preloadBackground(background);
}

void LayerBoard::playBackground(SoundBackground background)
{
    GameSound::sharedGameSound()->playBackground(background);
}

void LayerBoard::stopBackground()
{
    GameSound::sharedGameSound()->stopBackground();
}

void LayerBoard::playLastBackgroundSound()
{
    GameSound::sharedGameSound()->playLastBackgroundSound();
}

void LayerBoard::fadeToBackground(SoundBackground background, float volume)
{
    GameSound::sharedGameSound()->fadeToBackground(background, volume);
}

void LayerBoard::preloadEffect(SoundEffect effect)
{
    GameSound::sharedGameSound()->preloadEffect(effect);
}

void LayerBoard::unloadEffect(SoundEffect effect)
{
    GameSound::sharedGameSound()->unloadEffect(effect);
}

unsigned LayerBoard::playEffect(SoundEffect effect, bool loop)
{
    return GameSound::sharedGameSound()->playEffect(effect, loop);
}

void LayerBoard::replaseScene(Scene* scene)
{
    Director::getInstance()->replaceScene(TransitionFade::create(kSceneFadeSeconds, scene));
}

void LayerBoard::pushScene(Scene* scene)
{
    Director::getInstance()->pushScene(TransitionFade::create(kSceneFadeSeconds, scene));
}

void LayerBoard::popScene()
{
    Director::getInstance()->popScene();
}

void LayerBoard::removeSprireFromeParent(Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void LayerBoard::removeParticleEmitterFromeParent(Node* node)
{
    // The cast yields null for a null node as well as for other node types, so both are ignored.
    auto* emitter = dynamic_cast<ParticleSystemQuad*>(node);
    if (!emitter)
        return;
    // Stops emission first; particles still in flight disappear with the node.
    emitter->stopSystem();
    emitter->removeFromParentAndCleanup(true);
}

// Does nothing by default. init() has switched the keypad on, so a screen only needs to override
// this to react to the back key.
void LayerBoard::keyBackClicked()
{
}
