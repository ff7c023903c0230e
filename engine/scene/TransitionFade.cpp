/*
 * Fades through a solid colour by animating one layer placed over the scenes. A single sequence on
 * that layer drives the whole transition, calling hideOutShowIn at full cover and finish at the
 * end.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene)) {
        transition->release();
        return nullptr;
    }
    transition->fadeColor = color;
    transition->autorelease();
    return transition;
}

void TransitionFade::runTransition()
{
    // Starts at alpha 0 so that the colour does not flash before the fade in.
    LayerColor* layer = LayerColor::create(Color4B(fadeColor, 0));
    inScene->setVisible(false);
    addChild(layer, 2, kFadeLayerTag);
    // With a duration of 1, the swap comes at 0.5 seconds. The callbacks hold a plain this, so the
    // transition must outlive the sequence.
    layer->runAction(Sequence::create(FadeIn::create(duration / 2),
        CallFunc::create([this]() { hideOutShowIn(); }), FadeOut::create(duration / 2),
        CallFunc::create([this]() { finish(); })));
}

void TransitionFade::onExit()
{
    TransitionScene::onExit();
    removeChildByTag(kFadeLayerTag, false);
}

} // namespace engine
