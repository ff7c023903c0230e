/*
 * Builds a fixed scene: a full green layer with three centred lines of text over it, leaving out a
 * line whose label cannot be made.
 */
#include "host/app/PlaceholderScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

engine::Scene* PlaceholderScene::create()
{
    engine::Scene* scene = engine::Scene::create();
    engine::Size size = engine::Director::getInstance()->getWinSize();
    scene->addChild(engine::LayerColor::create(engine::Color4B(18, 70, 52, 255)));
    struct Line {
        const char* text;
        float size;
        float y;
    };
    // Each y is a fraction of the window's height: at a height of 800, 0.62 puts the name at 496.
    constexpr Line kLines[] = {
        {"Jubilora", 56, 0.62f},
        {"The game's screens are not built yet.", 22, 0.48f},
        {"Close the window to leave.", 18, 0.42f},
    };
    for (const Line& line : kLines) {
        if (engine::LabelTTF* label = engine::LabelTTF::create(line.text, "Arial", line.size)) {
            label->setPosition(size.width / 2, size.height * line.y);
            scene->addChild(label);
        }
    }
    return scene;
}
