// TestLayer: the developer chooser shown before the splash when a test switch is set: a
// toggle for the language, a toggle for one of the supported resolutions (or automatic),
// and an item that goes on to the splash with the choice applied.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"

class TestLayer : public engine::Layer {
public:
    static engine::Scene* scene(bool isLanguageTest, bool isResolutionTest);
    /// Autoreleased; null on failure.
    static TestLayer* create(bool isLanguageTest, bool isResolutionTest);

    // The base's init() stays callable beside this one.
    using engine::Layer::init;
    virtual bool init(bool isLanguageTest, bool isResolutionTest);
    void onEnterTransitionDidFinish() override;
    void createLayerForTest();

    void switchLanguage(engine::Ref* sender);
    void switchResolution(engine::Ref* sender);
    /// Applies a chosen resolution and fades to the splash.
    void enterSplash(engine::Ref* sender);

    engine::MenuItemToggle* getResolutionToggle() const { return resolutionToggle; }
    bool getIsChooserBuilt() const { return chooserBuilt; }

private:
    TestLayer() = default;
    engine::MenuItemToggle* createLanguageToggle(float fontSize);
    engine::MenuItemToggle* createResolutionToggle(float fontSize);

    // Owned by the menu.
    engine::MenuItemToggle* resolutionToggle = nullptr;
    bool isLanguageTest = false;
    bool isResolutionTest = false;
    bool chooserBuilt = false;
};
