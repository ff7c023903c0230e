// One frame of a busy screen: 200 sprites from two atlases and 20 labels (digit labels of
// a third atlas, text labels with a texture each, or text labels on the shared text
// pages), stepped and drawn through the director (actions, scheduler, scene walk, quad
// submission). Measured on the recording null renderer (the CPU cost alone) and on the
// GL ES 2 renderer (with the driver's share; the swap is left out), each against an empty
// scene in the same run. Counters: draw calls and quads per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextAtlas.h"
#include "engine/text/TextRenderer.h"

using namespace engine;

namespace {

enum class Labels { None, Digits, Text, AtlasText };
enum class Backend { Null, GLES2 };

constexpr int kSpritesPerAtlas = 100;
constexpr int kLabels = 20;
constexpr int kDigitsPerLabel = 6;

// A 256 x 256 atlas of sixteen 64 x 64 frames.
std::vector<RefPtr<SpriteFrame>> makeAtlas(uint8_t shade)
{
    std::vector<uint8_t> pixels(256 * 256 * 4, shade);
    Texture2D* texture = Texture2D::createWithData(pixels.data(), 256, 256, true);
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int i = 0; i < 16; ++i)
        frames.emplace_back(SpriteFrame::createWithTexture(texture, Rect(float(i % 4 * 64), float(i / 4 * 64), 64, 64)));
    return frames;
}

void addAtlasSprites(Scene* scene, const std::vector<RefPtr<SpriteFrame>>& frames, float baseY)
{
    for (int i = 0; i < kSpritesPerAtlas; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frames[size_t(i) % frames.size()].get());
        sprite->setPosition(float(20 + (i % 10) * 45), baseY + float(i / 10) * 35);
        sprite->setScale(0.5f);
        // A quarter of them keep turning, as shines and coins do.
        if (i % 4 == 0)
            sprite->runAction(RepeatForever::create(RotateBy::create(1, 30)));
        scene->addChild(sprite);
    }
}

void addLabels(Scene* scene, Labels labels, const std::vector<RefPtr<SpriteFrame>>& digits)
{
    for (int i = 0; i < kLabels && labels != Labels::None; ++i) {
        Node* label = nullptr;
        if (labels == Labels::Digits) {
            // A counter built from digit frames, as the game's sprite-frame labels are.
            label = Node::create();
            for (int d = 0; d < kDigitsPerLabel; ++d) {
                Sprite* digit = Sprite::createWithSpriteFrame(digits[size_t(i + d) % digits.size()].get());
                digit->setPosition(float(d * 14), 0);
                digit->setScale(0.25f);
                label->addChild(digit);
            }
        } else {
            FontDefinition font;
            font.fontSize = 20;
            const std::string text = "Coins " + std::to_string(1000 + i * 37);
            // A texture per label, or all of them on the shared text pages.
            label = labels == Labels::Text ? Sprite::createWithTexture(TextRenderer::createTexture(text, font))
                                           : Sprite::createWithSpriteFrame(TextAtlas::getInstance()->createSpriteFrame(text, font));
        }
        label->setPosition(float(40 + (i % 4) * 110), float(700 - (i / 4) * 30));
        scene->addChild(label);
    }
}

struct Fixture {
    std::unique_ptr<GLView> view;
    std::unique_ptr<GLES2Renderer> gles2;
    NullRenderer null;

    Renderer* use(Backend backend)
    {
        if (backend == Backend::Null) {
            Renderer::setCurrent(&null);
            return &null;
        }
        if (!view) {
            GLViewOptions options;
            options.headless = true;
            view = GLView::create(options);
            if (view)
                gles2 = std::make_unique<GLES2Renderer>();
        }
        if (!gles2 || !gles2->isReady())
            return nullptr;
        Renderer::setCurrent(gles2.get());
        return gles2.get();
    }
};

Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

void frame(benchmark::State& state, bool withScene, Labels labels, Backend backend)
{
    Renderer* renderer = fixture().use(backend);
    if (!renderer) {
        state.SkipWithError("no GL ES context");
        return;
    }
    Director* director = Director::sharedDirector();
    director->reset();
    director->setFrameSize(Size(480, 800));
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    if (withScene) {
        addAtlasSprites(scene, makeAtlas(200), 40);
        addAtlasSprites(scene, makeAtlas(120), 360);
        addLabels(scene, labels, makeAtlas(255));
    }
    director->runWithScene(scene);
    director->step(1 / 60.f);
    for (auto _ : state) {
        director->step(1 / 60.f);
        if (backend == Backend::GLES2) {
            state.PauseTiming();
            fixture().view->swapBuffers();
            state.ResumeTiming();
        }
    }
    state.counters["draw_calls"] = renderer->getLastFrameStats().drawCalls;
    state.counters["quads"] = renderer->getLastFrameStats().quads;
    director->reset();
    AutoreleasePool::shared().drain();
    Renderer::setCurrent(nullptr);
}

void BM_EmptyFrame_Null(benchmark::State& state) { frame(state, false, Labels::None, Backend::Null); }
void BM_Scene_DigitLabels_Null(benchmark::State& state) { frame(state, true, Labels::Digits, Backend::Null); }
void BM_Scene_TextLabels_Null(benchmark::State& state) { frame(state, true, Labels::Text, Backend::Null); }
void BM_Scene_AtlasTextLabels_Null(benchmark::State& state) { frame(state, true, Labels::AtlasText, Backend::Null); }
void BM_EmptyFrame_GLES2(benchmark::State& state) { frame(state, false, Labels::None, Backend::GLES2); }
void BM_Scene_DigitLabels_GLES2(benchmark::State& state) { frame(state, true, Labels::Digits, Backend::GLES2); }
void BM_Scene_TextLabels_GLES2(benchmark::State& state) { frame(state, true, Labels::Text, Backend::GLES2); }
void BM_Scene_AtlasTextLabels_GLES2(benchmark::State& state) { frame(state, true, Labels::AtlasText, Backend::GLES2); }

} // namespace

BENCHMARK(BM_EmptyFrame_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_DigitLabels_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_TextLabels_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_AtlasTextLabels_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame_GLES2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_DigitLabels_GLES2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_TextLabels_GLES2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_AtlasTextLabels_GLES2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
