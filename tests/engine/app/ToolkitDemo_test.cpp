// The toolkit demo: one screen of what the engine draws (sprites tinted, faded, turning and
// in grey, text in English and Chinese, an LED-style label, a progress bar, a particle
// fountain), rendered headless at 480 x 800 in both languages and checked by its pixels.
// With JUBILORA_KEEP_DEMO set the screenshots stay in their temporary folder to be looked at.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/app/sdl/AppLoop.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/GreyFragmentShader.h"

using namespace engine;

namespace {

using testsupport::kGreyFragment;

// Both the scene's backdrop and the colour that isBackground compares with, so whatever is counted
// as ink has to differ clearly from it.
const Color3B kBackground(24, 32, 64);

// Milliseconds from the start of this process (Linux: its start in clock ticks since boot).
double millisecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string field;
    // Leaves the 22nd field, the start time, in field. Fields are split at white space, so the
    // count holds only while the process name in the second field has no space in it.
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    // With an uptime of 500.25 s and a start at tick 50000 of 100 per second, the answer is
    // (500.25 - 500) x 1000 = 250 ms. std::stod throws if the field could not be read.
    return (uptime - std::stod(field) / double(sysconf(_SC_CLK_TCK))) * 1000;
}

// A round, soft-edged disc of one colour, premultiplied.
Texture2D* disc(int side, const Color3B& colour)
{
    std::vector<uint8_t> pixels(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // 0 at the centre and 1 at the rim; the half added measures from the middle of each
            // pixel.
            float distance = std::hypot(x + 0.5f - side / 2.f, y + 0.5f - side / 2.f) / (side / 2.f);
            // The fade is 2 pixels wide for any side. With side 64 the factor is 16, so alpha is 1
            // up to a distance of 0.9375 and falls to 0 over the last 1/16 of the radius of 32.
            // The corners lie beyond 1 and are clamped to 0.
            float alpha = std::fmax(0.f, std::fmin(1.f, (1 - distance) * side / 4));
            uint8_t* p = &pixels[(size_t(y) * side + x) * 4];
            p[0] = uint8_t(colour.r * alpha), p[1] = uint8_t(colour.g * alpha), p[2] = uint8_t(colour.b * alpha);
            p[3] = uint8_t(255 * alpha);
        }
    }
    return Texture2D::createWithData(pixels.data(), side, side, true);
}

// The discs stand at x = 60, 150, 240, 330 and 420 with y = 650. The test samples the first,
// second and fifth at their centres, so a change of place or order has to be made there too.
void addSprites(Scene* scene)
{
    const Color3B colours[] = {{230, 40, 40}, {250, 160, 20}, {80, 200, 60}, {250, 220, 40}, {60, 140, 240}};
    for (int i = 0; i < 5; ++i) {
        Sprite* sprite = Sprite::createWithTexture(disc(64, colours[i]));
        sprite->setPosition(float(60 + i * 90), 650);
        scene->addChild(sprite);
        if (i == 1)
            sprite->setColor(Color3B(120, 120, 255));  // tinted
        if (i == 2)
            sprite->setOpacity(110);  // faded
        // Turning a round disc about its centre leaves the picture nearly the same, so this checks
        // that a running action does no harm, not how far it turned.
        if (i == 3)
            sprite->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        if (i == 4) {
            GLProgram* grey = GLProgram::createWithSources(GLProgram::positionTextureColorVertexSource(), kGreyFragment);
            // The program has to be linked before the sprite draws with it.
            grey->link();
            sprite->setShaderProgram(grey);
        }
    }
}

void addTexts(Scene* scene, bool chinese)
{
    LabelTTF* title = LabelTTF::create(chinese ? "\xe5\xb7\xa5\xe5\x85\xb7\xe7\xae\xb1\xe6\xbc\x94\xe7\xa4\xba" : "Toolkit demo",
        "Arial", 34);
    title->setPosition(240, 750);
    scene->addChild(title);
    const char* body = chinese ? "\xe6\xaf\x8f\xe5\x9b\x9b\xe5\xb0\x8f\xe6\x97\xb6\xe5\x8f\xaf\xe9\xa2\x86\xe5\x8f\x96"
                                 "\xe5\x85\x8d\xe8\xb4\xb9\xe9\x87\x91\xe5\xb8\x81\xef\xbc\x8c\xe6\xaf\x8f\xe5\xa4\xa9"
                                 "\xe7\x99\xbb\xe5\xbd\x95\xe8\xbf\x98\xe6\x9c\x89\xe6\xaf\x8f\xe6\x97\xa5\xe5\xa5\x96\xe5\x8a\xb1\xe3\x80\x82"
                               : "Free coins every four hours, and a daily bonus for every day you come back.";
    // Wrapped to 400 points around x = 240, the text stays between 40 and 440, the span in which
    // the test counts its ink.
    LabelTTF* paragraph = LabelTTF::create(body, "Arial", 24, Size(400, 0), TextAlignment::Center);
    paragraph->setPosition(240, 530);
    paragraph->enableShadow(Size(2, -2), 0.8f);
    scene->addChild(paragraph);
    // The font is named by its full path, so it has to be installed on the machine that runs the
    // test.
    LabelTTF* led = LabelTTF::create("8888.88", "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf", 44);
    led->setFontFillColor(Color3B(255, 90, 40));
    led->setPosition(240, 420);
    scene->addChild(led);
}

void addProgressBar(Scene* scene)
{
    LayerColor* frame = LayerColor::create(Color4B(10, 10, 10, 255), 308, 32);
    // The dark frame lies 4 points outside the bar on every side: 86 + 4 = 90, 304 + 4 = 308, and
    // 308 x 32 against 300 x 24.
    frame->setPosition(86, 304);
    scene->addChild(frame);
    std::vector<uint8_t> green(300 * 24 * 4);
    for (size_t i = 0; i < green.size(); i += 4)
        green[i] = 40, green[i + 1] = 210, green[i + 2] = 90, green[i + 3] = 255;
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(Texture2D::createWithData(green.data(), 300, 24, true)));
    // The bar grows from its left end, and only its width changes. At 60 percent it is 300 x 0.6 =
    // 180 points wide, filled from x = 90 to 270.
    bar->setMidpoint(Point(0, 1));
    bar->setBarChangeRate(Point(1, 0));
    bar->setPercentage(60);
    bar->setAnchorPoint(Point(0, 0));
    bar->setPosition(90, 308);
    scene->addChild(bar);
}

void addFountain(Scene* scene, const std::string& folder)
{
    Image* spark = Image::create();
    spark->initWithRawData(disc(16, Color3B(255, 230, 120))->getPixels(), 16, 16, true);
    // The dictionary names its texture by file, so the picture has to be on disk before the
    // particle system is made. A failed ASSERT returns from this function only; the caller goes on
    // without the fountain.
    ASSERT_TRUE(spark->saveToPng(folder + "/spark.png"));
    auto number = [](double value) { return Double::create(value); };
    Dictionary* fountain = Dictionary::create();
    // A middling particle starts upward at 180 against a pull of 200, so it rises 180 x 180 / 400
    // = 81 points above its start at y = 80. The fountain therefore stays below the progress bar
    // and can be counted apart from it.
    const std::pair<const char*, double> values[] = {{"maxParticles", 150}, {"duration", -1}, {"angle", 90},
        {"angleVariance", 25}, {"speed", 180}, {"speedVariance", 40}, {"gravityy", -200}, {"particleLifespan", 1.4},
        {"particleLifespanVariance", 0.3}, {"startParticleSize", 18}, {"finishParticleSize", 6},
        {"startColorRed", 1}, {"startColorGreen", 0.85}, {"startColorBlue", 0.3}, {"startColorAlpha", 1},
        {"finishColorRed", 1}, {"finishColorGreen", 0.3}, {"finishColorBlue", 0.1}, {"finishColorAlpha", 0},
        {"blendFuncSource", 1}, {"blendFuncDestination", 1}, {"sourcePositionVariancex", 10}};
    for (const auto& value : values)
        fountain->setObject(number(value.second), value.first);
    fountain->setObject(String::create("spark.png"), "textureFileName");
    ParticleSystemQuad* particles = ParticleSystemQuad::createWithDictionary(fountain, folder + "/");
    ASSERT_NE(particles, nullptr);
    particles->setPosition(240, 80);
    scene->addChild(particles);
}

struct Shot {
    std::vector<uint8_t> rgba;
    int width = 0;
    // The rows of rgba start at the top, so y = 0 reads row 799. The height of 800 is fixed here,
    // and neither coordinate is checked against the picture.
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(800 - 1 - y) * width + x) * 4]; }  // y up
};

bool isBackground(const uint8_t* p)
{
    // Bytes are widened to int before the subtraction, so a darker pixel gives a negative
    // difference and does not wrap round.
    return std::abs(p[0] - kBackground.r) < 6 && std::abs(p[1] - kBackground.g) < 6 && std::abs(p[2] - kBackground.b) < 6;
}

// Counts the pixels that are not background; right and top are left out of the range.
int inkIn(const Shot& shot, int left, int bottom, int right, int top)
{
    int ink = 0;
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x)
            ink += isBackground(shot.at(x, y)) ? 0 : 1;
    return ink;
}

} // namespace

TEST(ToolkitDemo, DrawsEveryKindOfNodeInBothLanguages)
{
    GLViewOptions options;
    options.headless = true;
    // The options keep their default size, which has to be 480 x 800: then one point is one pixel
    // and the places given to the nodes can be sampled directly. The size is asserted below before
    // the first sample.
    std::unique_ptr<AppLoop> loop = AppLoop::create(options);
    ASSERT_NE(loop, nullptr);
    char pattern[] = "/tmp/jubilora-demo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    Director* director = Director::getInstance();

    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        // Drops the scene of the previous language; the loop and its renderer are kept for both.
        director->reset();
        director->setFrameSize(loop->getView().getDrawableSize());
        director->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(kBackground, 255)));
        addSprites(scene);
        addTexts(scene, chinese);
        addProgressBar(scene);
        addFountain(scene, folder);
        director->runWithScene(scene);
        ASSERT_TRUE(loop->runFrame(1 / 60.f));
        if (!chinese) {
            // Printed before the second of frames and the screenshot, so that their time is not
            // included.
            std::printf("first demo frame %.0f ms after the process started\n", millisecondsSinceProcessStart());
            ::testing::Test::RecordProperty("first_frame_ms", int(millisecondsSinceProcessStart()));
        }
        // The fountain starts without particles and needs these frames before there is enough of
        // it to count.
        loop->run(60);  // a second of particles and turning
        const std::string path = folder + (chinese ? "/toolkit-zh.png" : "/toolkit-en.png");
        ASSERT_TRUE(loop->saveScreenshot(path));

        Shot shot;
        int height = 0;
        ASSERT_TRUE(loop->getRenderer().readPixels(shot.rgba, shot.width, height));
        ASSERT_EQ(shot.width, 480);
        ASSERT_EQ(height, 800);
        const uint8_t* red = shot.at(60, 650);
        EXPECT_GT(red[0], 200);
        EXPECT_LT(red[1], 60);
        const uint8_t* tinted = shot.at(150, 650);  // orange x (120, 120, 255)
        // Tinting multiplies each channel: red 250 x 120 / 255 = 117, while blue keeps its 20
        // because the tint's blue is 255.
        EXPECT_NEAR(tinted[0], 250 * 120 / 255, 4);
        EXPECT_NEAR(tinted[2], 20, 4);
        const uint8_t* grey = shot.at(420, 650);
        // The disc's own colour is (60, 140, 240), so three nearly equal channels can only come
        // from the grey shader.
        EXPECT_NEAR(grey[0], grey[1], 2);
        EXPECT_NEAR(grey[1], grey[2], 2);
        EXPECT_GT(inkIn(shot, 120, 730, 360, 775), 300);  // title
        EXPECT_GT(inkIn(shot, 40, 480, 440, 580), 1000);  // wrapped paragraph
        EXPECT_GT(inkIn(shot, 120, 395, 360, 445), 500);  // LED digits
        const uint8_t* filled = shot.at(150, 320);
        // 330 lies past the filled end at 270, where the dark frame with its green of 10 shows
        // through; y = 320 is the middle of the bar.
        const uint8_t* empty = shot.at(330, 320);
        EXPECT_GT(filled[1], 180);
        EXPECT_LT(empty[1], 30);
        // The area ends at y = 280, under the bar's frame at 304, so nothing but particles can add
        // ink.
        EXPECT_GT(inkIn(shot, 100, 60, 380, 280), 500);  // particles
        if (std::getenv("JUBILORA_KEEP_DEMO"))
            std::printf("demo screenshot: %s\n", path.c_str());
    }
    // The loop is still alive here, so the scene and its textures go before the renderer does.
    director->reset();
    // A failed ASSERT leaves the test earlier, and the folder then stays even without the
    // variable.
    if (!std::getenv("JUBILORA_KEEP_DEMO"))
        std::system(("rm -rf " + folder).c_str());
}
