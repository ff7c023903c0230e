/*
 * Lets a developer choose language and resolution before the splash. The chooser is built only
 * when there is something to choose; otherwise the layer moves on as soon as it is on the stage. A
 * language takes effect when its toggle is tapped, while a resolution is only read from its toggle
 * when the game is entered.
 */
#include "app/TestLayer.h"

#include <cstdio>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "ZEVav/QVResNumber.h"
#include "ZEVav/QVResolution.h"
#include "ZEVav/QVResolutionHelper.h"
#include "app/GameApp.h"
#include "app/SplashLayer.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;
using quenvale::QVResolutionHelper;

namespace {
constexpr const char* kTestTable = "Text/TestText.plist";
constexpr const char* kFont = "Arial";
constexpr float kFadeSeconds = 0.5f;

std::string testText(const char* key)
{
    return quenvale::QVLocalizedString::sharedInstance()->getLocalizedString(key, kTestTable)->getString();
}

MenuItemLabel* textItem(const std::string& text, float fontSize)
{
    return MenuItemLabel::create(LabelTTF::create(text, kFont, fontSize));
}

// A null list counts as no resolutions.
size_t supportedCount()
{
    Array* list = QVResolutionHelper::sharedResolutionHelper()->getSupportResolutions();
    return list ? list->count() : 0;
}
} // namespace

Scene* TestLayer::scene(bool languageTest, bool resolutionTest)
{
    Scene* scene = Scene::create();
    if (TestLayer* layer = create(languageTest, resolutionTest))
        scene->addChild(layer);
    return scene;
}

TestLayer* TestLayer::create(bool languageTest, bool resolutionTest)
{
    auto* layer = new TestLayer();
    return engine::autoreleasedIfInitialized(layer, layer->init(languageTest, resolutionTest));
}

bool TestLayer::init(bool languageTest, bool resolutionTest)
{
    if (!Layer::init())
        return false;
    isLanguageTest = languageTest;
    isResolutionTest = resolutionTest;
    // A single supported resolution is no choice, so a resolution test alone needs at least two. A
    // language test builds the chooser whatever the count, and the resolution toggle then appears
    // too if its switch is on.
    if (isLanguageTest || (isResolutionTest && supportedCount() > 1))
        createLayerForTest();
    return true;
}

void TestLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // Nothing to choose: go on at once, from the stage (a scene cannot be replaced before
    // it runs).
    if (!chooserBuilt)
        enterSplash(nullptr);
}

void TestLayer::createLayerForTest()
{
    // Tells onEnterTransitionDidFinish to stay here and wait for the enter item.
    chooserBuilt = true;
    const float fontSize = quenvale::QVResNumber::create(24.f, 24.f, 30.f, 52.f, 60.f)->floatValue();
    const Size win = Director::getInstance()->getWinSize();
    LabelTTF* title = LabelTTF::create(testText("ChooseTestLanguageAndResolution"), kFont, fontSize);
    title->setPosition(Point(win.width / 2, win.height - 50));
    addChild(title);

    Menu* menu = Menu::create();
    // With the menu at the origin, the item positions below are window coordinates. For a window
    // 320 high the title sits at 270, the resolution at 190, the language at 130 and the enter
    // item at 70.
    menu->setPosition(Point(0, 0));
    addChild(menu);
    if (isLanguageTest) {
        MenuItemToggle* language = createLanguageToggle(fontSize);
        language->setPosition(Point(win.width / 2, win.height / 2 - 30));
        menu->addChild(language);
    }
    if (isResolutionTest) {
        // Kept for enterSplash, which reads the choice from it.
        resolutionToggle = createResolutionToggle(fontSize);
        resolutionToggle->setPosition(Point(win.width / 2, win.height / 2 + 30));
        menu->addChild(resolutionToggle);
    }
    MenuItemLabel* enter = textItem(testText("EnterGame"), fontSize);
    enter->setTarget(this, &TestLayer::enterSplash);
    enter->setPosition(Point(win.width / 2, win.height / 2 - 90));
    menu->addChild(enter);
}

MenuItemToggle* TestLayer::createLanguageToggle(float fontSize)
{
    // The order matters: switchLanguage takes index 1 as Chinese and any other as English.
    MenuItemToggle* toggle = MenuItemToggle::createWithItems(
        {textItem(testText("ChooseEnglish"), fontSize), textItem(testText("ChooseChinese"), fontSize)});
    toggle->setTarget(this, &TestLayer::switchLanguage);
    // Any current language other than English shows as Chinese.
    if (quenvale::QVLanguageHelper::getCurrentLanguage() != quenvale::kQVLanguageEnglish)
        toggle->setSelectedIndex(1);
    return toggle;
}

MenuItemToggle* TestLayer::createResolutionToggle(float fontSize)
{
    std::vector<MenuItem*> entries;
    const std::string prefix = testText("Resolution");
    if (Array* list = QVResolutionHelper::sharedResolutionHelper()->getSupportResolutions()) {
        for (const auto& object : *list) {
            auto* resolution = refCast<quenvale::QVResolution>(object.get());
            if (!resolution)
                continue;
            // The folder name serves as the label; a null one leaves only the prefix and the
            // colon. Text beyond 127 characters is cut by snprintf, which still ends it with a
            // null.
            String* folder = quenvale::QVResolution::getDefaultSearchPath(resolution->getResolutionType());
            char text[128];
            std::snprintf(text, sizeof text, "%s:%s", prefix.c_str(), folder ? folder->getCString() : "");
            entries.push_back(textItem(text, fontSize));
        }
    }
    // The automatic entry comes last, so that its index falls outside the list: with three
    // resolutions listed at 0 to 2 it has index 3, which fails the 3 < 3 test in enterSplash and
    // leaves the helper untouched. It is also the only entry when there is no list.
    entries.push_back(textItem(testText("ResolutionAuto"), fontSize));
    MenuItemToggle* toggle = MenuItemToggle::createWithItems(entries);
    toggle->setTarget(this, &TestLayer::switchResolution);
    toggle->setSelectedIndex(entries.size() - 1);
    return toggle;
}

void TestLayer::switchLanguage(Ref* sender)
{
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    if (!toggle)
        return;
    // The language is set before the cache is released, so the next lookup reads its table in the
    // new one. The labels already on this screen are not rebuilt.
    quenvale::QVLanguageHelper::setCurrentLanguage(toggle->getSelectedIndex() == 1 ? quenvale::kQVLanguageChinese
                                                                                  : quenvale::kQVLanguageEnglish);
    // Tables keep the language they were read in: read them again in the new one.
    quenvale::QVLocalizedString::releaseCache();
}

// Nothing to do on a tap: the toggle keeps its index, and enterSplash applies it.
void TestLayer::switchResolution(Ref*)
{
}

// Runs from the enter item, or directly with a null sender when no chooser was built, so the
// sender is not used.
void TestLayer::enterSplash(Ref*)
{
    QVResolutionHelper* helper = QVResolutionHelper::sharedResolutionHelper();
    Array* list = helper->getSupportResolutions();
    if (resolutionToggle && list && resolutionToggle->getSelectedIndex() < list->count()) {
        // Narrows the supported list to the chosen resolution, then fits again. Both happen before
        // the splash scene is built below, so its picture is already searched for in the chosen
        // folder.
        Array* chosen = Array::create();
        chosen->addObject(list->objectAtIndex(resolutionToggle->getSelectedIndex()));
        helper->setSupportResolutions(chosen);
        if (GameApp* app = GameApp::sharedGameApp())
            app->fitResolution();
    }
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, SplashLayer::scene()));
}
