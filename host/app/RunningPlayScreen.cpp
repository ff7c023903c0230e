/*
 * Looks through the running scene's direct children and returns the first GameLayer; one nested
 * deeper is not found.
 */
#include "host/app/RunningPlayScreen.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/GameLayer.h"

GameLayer* runningPlayScreen()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameLayer*>(child.get()))
            return layer;
    return nullptr;
}
