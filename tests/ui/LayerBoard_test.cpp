// The screen base: one view, the background's placement and replacement, effect
// removal, and atlas release by key.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "ui/LayerBoard.h"

using namespace engine;

namespace {

// Gives the tests a concrete screen that runs init, load and createView in that order and is then
// autoreleased. The tests build on it to check the root menu, the background node, the removal
// helpers and the unloading of an atlas. Textures and frame dictionaries are generated in memory,
// so no resource files are needed. Tests that drain the pool or go on using a screen hold it in a
// RefPtr, because nothing else owns it.
class TestScreen : public LayerBoard {
public:
    static TestScreen* create()
    {
        auto* screen = new TestScreen();
        if (!screen->init()) {
            // A new object starts with one reference, so this release destroys the half-built
            // screen.
            screen->release();
            return nullptr;
        }
        screen->load();
        screen->createView();
        screen->autorelease();
        return screen;
    }
};

Texture2D* solidTexture(int width, int height)
{
    // Every byte is 255, which makes opaque white. The cast comes first, so the whole product is
    // computed as size_t.
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 255);
    return Texture2D::createWithData(pixels.data(), width, height, true);
}

// An atlas of one 8 x 8 frame named name, as the atlas loader reads it.
Dictionary* atlasWithFrame(const std::string& name)
{
    Dictionary* frame = Dictionary::create();
    // The geometry is stored as text in braces. With a zero offset and a source size equal to the
    // rectangle, the frame counts as untrimmed.
    frame->setObject(String::create("{{0,0},{8,8}}"), "frame");
    frame->setObject(String::create("{0,0}"), "offset");
    frame->setObject(String::create("{8,8}"), "sourceSize");
    Dictionary* frames = Dictionary::create();
    frames->setObject(frame, name);
    Dictionary* atlas = Dictionary::create();
    atlas->setObject(frames, "frames");
    return atlas;
}

class LayerBoardTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The director and both caches are singletons shared by the tests, so scenes, frames and
        // textures left here would be found by the next one.
        Director::getInstance()->reset();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
    }
};

} // namespace

TEST_F(LayerBoardTest, SecondCreateViewAddsNoSecondRootMenu)
{
    TestScreen* screen = TestScreen::create();
    ASSERT_NE(screen->getRootMenu(), nullptr);
    Menu* first = screen->getRootMenu();
    // The second call also reports success, although it adds nothing.
    EXPECT_TRUE(screen->createView());
    EXPECT_EQ(screen->getRootMenu(), first);
    EXPECT_EQ(screen->getChildrenCount(), 1u);
    EXPECT_EQ(first->getZOrder(), 10);
    EXPECT_EQ(first->getPosition(), Point(0, 0));
    EXPECT_TRUE(first->isCascadeOpacityEnabled());
    EXPECT_TRUE(screen->isKeypadEnabled());
}

TEST_F(LayerBoardTest, BackgroundSitsOnTheOriginAndIsReplacedOrDropped)
{
    // The drain further down would free a screen that only the autorelease pool owns.
    RefPtr<TestScreen> screen(TestScreen::create());
    RefPtr<Sprite> panel(Sprite::createWithTexture(solidTexture(400, 300)));
    screen->setBackgroundNode(panel.get());
    // Half of 400 x 300: with its anchor in the middle, the background's lower left corner lands
    // on the origin.
    EXPECT_EQ(panel->getPosition(), Point(200, 150));
    EXPECT_EQ(panel->getZOrder(), -10);
    EXPECT_EQ(panel->boundingBox().origin, Point(0, 0));
    // What stands on the background fades with it.
    Sprite* badge = Sprite::createWithTexture(solidTexture(20, 20));
    panel->addChild(badge);
    panel->setOpacity(100);
    EXPECT_EQ(badge->getDisplayedOpacity(), 100);
    panel->setOpacity(255);
    // Taken after the first placement, so the comparison shows that setting the same node again
    // neither retains nor releases it.
    const unsigned held = panel->getReferenceCount();
    screen->setBackgroundNode(panel.get());
    EXPECT_EQ(panel->getReferenceCount(), held) << "the same background changes nothing";
    // The two children are the root menu and the background.
    EXPECT_EQ(screen->getChildrenCount(), 2u);

    screen->setBackgroundNode(nullptr);
    // References waiting in the pool are still counted, so it has to be emptied before the count
    // can be compared with 1.
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(screen->getBackgroundNode(), nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(panel->getReferenceCount(), 1u) << "only the test holds the old background";
}

TEST_F(LayerBoardTest, ParticleRemovalLeavesOtherNodesInPlace)
{
    RefPtr<TestScreen> screen(TestScreen::create());
    Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 4));
    screen->addChild(sprite);
    // A plain sprite is not a particle emitter, so this call must leave it on the screen, while
    // the sprite call below removes it.
    screen->removeParticleEmitterFromeParent(sprite);
    EXPECT_EQ(sprite->getParent(), screen.get());
    screen->removeSprireFromeParent(sprite);
    EXPECT_EQ(sprite->getParent(), nullptr);
    screen->removeSprireFromeParent(nullptr);
}

TEST_F(LayerBoardTest, UnloadByKeyTouchesOnlyThatAtlasAndTexture)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    // Two atlases are loaded under different keys, so the test can see both that one goes and that
    // the other stays.
    for (const std::string key : {"StoreAlert/StoreAlert", "GameLayer/GameLayer"}) {
        Image* image = Image::create();
        image->initWithRawData(std::vector<uint8_t>(8 * 8 * 4, 255), 8, 8, true);
        // The texture is cached under the key plus its extension, without reading a file.
        // Unloading is given only the key, so these names must match the ones it forms.
        Texture2D* texture = textures->addImage(image, key + ".pvr.ccz");
        frames->addSpriteFramesWithDictionary(atlasWithFrame(key + "/frame.png"), texture, key + ".plist");
    }
    RefPtr<TestScreen> screen(TestScreen::create());
    LogCapture capture;
    screen->unloadTextureForKey("StoreAlert/StoreAlert");
    EXPECT_EQ(frames->getSpriteFrameByName("StoreAlert/StoreAlert/frame.png"), nullptr);
    EXPECT_EQ(textures->textureForKey("StoreAlert/StoreAlert.pvr.ccz"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("GameLayer/GameLayer/frame.png"), nullptr);
    EXPECT_NE(textures->textureForKey("GameLayer/GameLayer.pvr.ccz"), nullptr);
    screen->unload();
    EXPECT_TRUE(capture.contains("LayerBoard.cpp-->unload"));
}
