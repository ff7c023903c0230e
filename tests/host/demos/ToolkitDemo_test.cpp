// The toolkit demo rendered headless at 480 x 800 in English and in Chinese with the
// generated assets, and judged by its pixels: colour, grey and tinted sprites, language
// art, digit labels, the LED label, the progress bar, particles, and an alert over a
// darkened screen. With JUBILORA_KEEP_DEMO set the screenshots are kept to be looked at.
#include "host/demos/ToolkitDemo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ZEVav/QVLanguageHelper.h"
#include "engine/app/sdl/AppLoop.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

/// The generated assets of this build: <build>/assets, three folders above this program.
std::string assetFolder()
{
    // The first parent_path drops the program's name and the other three climb: /build/a/b/c/test
    // gives /build/assets. If the link can't be read the result is the relative path "assets",
    // which is left to the folder check in SetUp.
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path().parent_path().parent_path() / "assets").string();
}

// Holds its own copy of the pixels, so it outlives later renders. at returns a pointer into that
// copy, and x and y must lie inside the picture; y = 0 is the last stored row.
struct Shot {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    /// World point, y up.
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(height - 1 - y) * width + x) * 4]; }
};

// Compares neighbouring channels, so red and blue may lie up to 8 apart: (100, 104, 108) counts as
// grey. Black and white count as well.
bool isGrey(const uint8_t* p)
{
    return std::abs(p[0] - p[1]) < 5 && std::abs(p[1] - p[2]) < 5;
}

// Allows up to 7 either way in each channel around (20, 28, 56). A drawn pixel of nearly that
// colour is taken for background too.
bool isBackground(const uint8_t* p)
{
    return std::abs(p[0] - 20) < 8 && std::abs(p[1] - 28) < 8 && std::abs(p[2] - 56) < 8;
}

// right and top are exclusive, as the loops over a region stop before them: kColourSprite covers
// 60 * 50 = 3000 pixels.
struct Region {
    int left, bottom, right, top;
};

template <typename Test>
int countIn(const Shot& shot, const Region& r, Test test)
{
    int count = 0;
    for (int y = r.bottom; y < r.top; ++y)
        for (int x = r.left; x < r.right; ++x)
            count += test(shot.at(x, y)) ? 1 : 0;
    return count;
}

/// Mean of one channel over the region's drawn (non-background) pixels.
double meanOf(const Shot& shot, const Region& r, int channel)
{
    double sum = 0;
    int count = 0;
    for (int y = r.bottom; y < r.top; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const uint8_t* p = shot.at(x, y);
            // The comma puts both steps under the if, so background pixels change neither the sum
            // nor the count.
            if (!isBackground(p))
                sum += p[channel], ++count;
        }
    }
    // A region with nothing drawn gives 0 instead of dividing by zero.
    return count ? sum / count : 0;
}

int differingPixels(const Shot& a, const Shot& b, const Region& r)
{
    int count = 0;
    for (int y = r.bottom; y < r.top; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            // The three differences are added before the threshold: 20 in each channel makes 60
            // and doesn't count, while 61 in one channel does.
            count += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
        }
    }
    return count;
}

// Judges by the red channel alone, so it suits comparing one region between two pictures rather
// than measuring true brightness.
int brightest(const Shot& shot, const Region& r)
{
    int best = 0;
    for (int y = r.bottom; y < r.top; ++y)
        for (int x = r.left; x < r.right; ++x)
            best = std::max(best, int(shot.at(x, y)[0]));
    return best;
}

// Where the demo puts things (world points).
constexpr Region kColourSprite{26, 625, 86, 675};
constexpr Region kGreySprite{110, 625, 170, 675};
constexpr Region kTintedSprite{194, 625, 254, 675};
constexpr Region kLanguageArt{268, 630, 348, 670};
constexpr Region kDigits{70, 545, 190, 575};
constexpr Region kCounter{270, 545, 430, 575};
constexpr Region kLed{110, 455, 370, 505};
constexpr Region kTitle{140, 750, 340, 785};
constexpr Region kParticles{0, 0, 480, 200};

class ToolkitDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        assets = assetFolder();
        ASSERT_TRUE(fs::is_directory(assets + "/480x800")) << "build the assets target first: " << assets;
        files = FileUtils::getInstance();
        // FileUtils is shared by the whole program, so its root and paths are saved before the
        // change and put back in TearDown.
        savedRoot = files->getResourceRoot();
        savedPaths = files->getSearchPaths();
        files->setResourceRoot(assets);
        GLViewOptions options;
        options.headless = true;
        loop = AppLoop::create(options);
        ASSERT_NE(loop, nullptr);
        char pattern[] = "/tmp/jubilora-toolkit-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // The order matters: the scene goes while the loop and its GL context still exist, then
        // the loop, then the current renderer is cleared so that no pointer to the loop's renderer
        // stays behind.
        Director::getInstance()->reset();
        quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
        loop.reset();
        Renderer::setCurrent(nullptr);
        files->setResourceRoot(savedRoot);
        files->setSearchPaths(savedPaths);
        if (std::getenv("JUBILORA_KEEP_DEMO"))
            std::printf("demo screenshots in %s\n", folder.c_str());
        else
            fs::remove_all(folder);
    }

    /// Runs the demo from its start for frames frames and reads the picture.
    Shot render(quenvale::QVLanguageType language, unsigned frames, const std::string& name)
    {
        Director* director = Director::getInstance();
        // Starting from an emptied director makes each picture count its frames from the demo's
        // start, even for a second call in one test. The language is set further down but before
        // the scene is created, so the scene is built in it.
        director->reset();
        director->setFrameSize(loop->getView().getDrawableSize());
        director->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
        quenvale::QVLanguageHelper::setCurrentLanguage(language);
        director->runWithScene(createToolkitDemoScene());
        loop->run(frames);
        EXPECT_TRUE(loop->saveScreenshot(folder + "/" + name));
        Shot shot;
        EXPECT_TRUE(loop->getRenderer().readPixels(shot.rgba, shot.width, shot.height));
        return shot;
    }

    std::string assets;
    FileUtils* files = nullptr;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
    std::unique_ptr<AppLoop> loop;
    std::string folder;
};

TEST_F(ToolkitDemoTest, ShowsEveryPartOfTheToolkitInBothLanguages)
{
    const Shot english = render(quenvale::kQVLanguageEnglish, 90, "toolkit-en.png");
    ASSERT_EQ(english.width, 480);
    ASSERT_EQ(english.height, 800);

    EXPECT_GT(meanOf(english, kColourSprite, 1), meanOf(english, kColourSprite, 2) + 30) << "a green button";
    // Of 3000 pixels, fewer than a fifth may be grey in the coloured button, while more than half
    // must be in the grey one.
    EXPECT_LT(countIn(english, kColourSprite, isGrey), 600);
    EXPECT_GT(countIn(english, kGreySprite, isGrey), 1500) << "the same button in grey";
    // Tinted by (120, 140, 255): green falls to about 140/255 of the untinted button's.
    const double greenRatio = meanOf(english, kTintedSprite, 1) / meanOf(english, kColourSprite, 1);
    // About 0.549, give or take 0.1, so a ratio near 1, as from a tint that has no effect, fails.
    EXPECT_NEAR(greenRatio, 140 / 255.0, 0.1);
    const auto ink = [](const uint8_t* p) { return !isBackground(p); };
    EXPECT_GT(countIn(english, kDigits, ink), 300);
    EXPECT_GT(countIn(english, kCounter, ink), 300);
    // Counts strong red with little green, so neither the background nor white text would pass;
    // 800 is a small part of the region's 260 * 50 = 13000 pixels.
    EXPECT_GT(countIn(english, kLed, [](const uint8_t* p) { return p[0] > 150 && p[1] < 130; }), 800);
    // A strip of 60 * 10 = 600 pixels, of which more than a third must be clearly greener than
    // red.
    EXPECT_GT(countIn(english, {140, 245, 200, 255}, [](const uint8_t* p) { return p[1] > p[0] + 60; }), 200)
        << "the bar is filled on its left";
    EXPECT_GT(countIn(english, kParticles, ink), 300);

    const Shot chinese = render(quenvale::kQVLanguageChinese, 90, "toolkit-zh.png");
    // Only the art's own region is compared, so labels elsewhere that change with the language
    // can't satisfy the check.
    const int differing = differingPixels(english, chinese, kLanguageArt);
    EXPECT_GT(differing, 300) << "the play button's art follows the language";
}

TEST_F(ToolkitDemoTest, AnAlertComesUpOverADarkenedScreen)
{
    // The demo brings up its alert by itself as time passes, so two runs of different length are
    // enough: 90 frames, 1.5 s, end before it.
    const Shot before = render(quenvale::kQVLanguageEnglish, 90, "before-alert.png");
    const Shot during = render(quenvale::kQVLanguageEnglish, 200, "alert.png");  // 3.3 s: the first alert
    EXPECT_FALSE(isBackground(during.at(240, 420))) << "the panel covers the centre";
    // Relative to the first picture, so the title's exact colour doesn't matter: a brightest red
    // of 255 must fall below 153.
    EXPECT_LT(brightest(during, kTitle), brightest(before, kTitle) * 0.6) << "the shadow darkens the title";
}

} // namespace
