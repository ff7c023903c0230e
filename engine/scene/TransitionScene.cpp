/*
 * Plays the change between two scenes from inside a scene of its own, which draws them both.
 * onEnter() enters the new scene and starts runTransition(); finish() resets both scenes and
 * schedules setNewScene(), which hands the new one to the director. onExit() then gives the old
 * scene its exit and tells the new one that its entry is complete. Touch dispatch is off from
 * onEnter() to onExit(), so the two must stay paired.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Assert.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene)
{
    auto* transition = new TransitionScene();
    return autoreleasedIfInitialized(transition, transition->initWithDuration(duration, scene));
}

bool TransitionScene::initWithDuration(float seconds, Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr);
    if (!scene || !Scene::init())
        return false;
    Director* director = Director::getInstance();
    ENGINE_ASSERT(scene != director->getRunningScene());
    duration = seconds;
    inScene.reset(scene);
    outScene.reset(director->getRunningScene());
    // With nothing running yet an empty scene stands in, so the other methods use outScene without
    // a null check.
    if (!outScene)
        outScene.reset(Scene::create());
    return true;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    outScene->onExitTransitionDidStart();
    inScene->onEnter();
    runTransition();
}

void TransitionScene::runTransition()
{
    runAction(Sequence::create(DelayTime::create(duration), CallFunc::create([this]() { finish(); })));
}

void TransitionScene::onExit()
{
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    outScene->onExit();
    inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (sendCleanupToScene)
        outScene->cleanup();
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& transform)
{
    // The scene visited second covers the first; by default that is the new one.
    Scene* first = inSceneOnTop ? outScene.get() : inScene.get();
    Scene* second = inSceneOnTop ? inScene.get() : outScene.get();
    first->visit(renderer, transform);
    second->visit(renderer, transform);
}

void TransitionScene::hideOutShowIn()
{
    inScene->setVisible(true);
    outScene->setVisible(false);
}

void TransitionScene::finish()
{
    for (Scene* scene : {inScene.get(), outScene.get()}) {
        scene->setVisible(true);
        scene->setPosition(Point());
        scene->setScale(1);
        scene->setRotation(0);
    }
    hideOutShowIn();
    // The base class gets here from an action of this very scene, so the swap waits for the
    // scheduler instead of happening while that action runs.
    scheduleOnce(&TransitionScene::setNewScene, 0);
}

void TransitionScene::setNewScene(float)
{
    unschedule(&TransitionScene::setNewScene);
    Director* director = Director::getInstance();
    // Remember whether the scene being left is to be cleaned up: the replacement below
    // sets the director's flag for the transition itself.
    sendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(inScene.get());
    // hideOutShowIn() left the old scene hidden, and it may be shown again later.
    outScene->setVisible(true);
}

} // namespace engine
