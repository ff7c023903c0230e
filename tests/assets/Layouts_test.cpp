// The screens laid out with the real pictures, fonts and texts, in English and in Chinese:
// words stay on the screen and clear of its edges, badges and ribbons stay clear of the
// numbers they decorate and inside their panels, and no control covers another.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetTree.h"
#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "config/BuildSettings.h"
#include "config/GameConfig.h"
#include "config/IAPConfig.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "formats/QVDate.h"
#include "screens/BetMenuItem.h"
#include "screens/CoinsMenuItem.h"
#include "screens/DailyBonusAlert.h"
#include "screens/DiscountAlert.h"
#include "screens/EvaluateAlert.h"
#include "screens/GameLayer.h"
#include "screens/HelpLayer.h"
#include "screens/MainMenuLayer.h"
#include "screens/OutOfCoinsHint.h"
#include "screens/ScreenLayout.h"
#include "ui/LabelSpriteFrame.h"
#include "screens/StoreAlert.h"
#include "ui/AnimatedLabel.h"
#include "store/IAPHelper.h"

using namespace engine;

namespace {

// A rectangle given by its four edges, with y growing upwards. The layout checks below compare
// boxes in the same world coordinates, so nodes from different parents can be measured against
// each other.
struct Box {
    float left, bottom, right, top;
    // The comparisons are strict, so boxes that only share an edge do not overlap: one spanning x
    // 0..10 and one spanning 10..20 are clear of each other.
    bool overlaps(const Box& other) const
    {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    // True when this box keeps at least margin points from each edge of other. Exact contact with
    // the margin passes: with a margin of 20 on the 480-wide screen, a box from 20 to 460 is still
    // inside.
    bool inside(const Box& other, float margin) const
    {
        return left >= other.left + margin && right <= other.right - margin && bottom >= other.bottom + margin
            && top <= other.top - margin;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "[" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
}

/// Where a node lies on the screen, in design points.
Box worldBox(const Node* node)
{
    // boundingBox() is expressed in the parent's coordinates, so the corners go through the
    // parent's transform and not the node's own, which would apply the node's position and scale
    // twice. A node without a parent keeps its box as it is.
    const Rect r = node->boundingBox();
    const Node* parent = node->getParent();
    Point a(r.origin.x, r.origin.y), b(r.origin.x + r.size.width, r.origin.y + r.size.height);
    if (parent) {
        a = parent->convertToWorldSpace(a);
        b = parent->convertToWorldSpace(b);
    }
    // A mirrored parent swaps the corners, so the edges are sorted again here. Two opposite
    // corners describe the box as long as the ancestors move, scale or mirror and do not rotate.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

/// Every node under root (root too) that shows the frame.
void findFrames(Node* root, SpriteFrame* frame, std::vector<Node*>& found)
{
    // A sprite is recognised by what it draws, its texture and the rectangle within it. A null
    // frame matches nothing, so a name the cache cannot resolve ends as an empty list, which
    // callers must catch by checking the count.
    if (auto* sprite = dynamic_cast<Sprite*>(root))
        if (frame && sprite->getTexture() == frame->getTexture() && sprite->getTextureRect() == frame->getRectInPixels())
            found.push_back(root);
    for (const auto& child : root->getChildren())
        findFrames(child.get(), frame, found);
}

// Collects depth first, parents before children, and includes hidden nodes. Where visibility
// matters the caller filters the result.
std::vector<Node*> withFrame(Node* root, const std::string& name)
{
    std::vector<Node*> found;
    findFrames(root, SpriteFrameCache::getInstance()->getSpriteFrameByName(name), found);
    return found;
}

// Collects every node of type T under root, root included, in the same depth-first order as
// findFrames. Subclasses match too, so asking for Sprite also returns labels. Results are
// appended, so found must start empty when its size is checked, and root must not be null.
template <typename T>
void findKind(Node* root, std::vector<T*>& found)
{
    if (auto* node = dynamic_cast<T*>(root))
        found.push_back(node);
    for (const auto& child : root->getChildren())
        findKind(child.get(), found);
}

// Runs each test once per language, on the real assets, with the user's data kept in a temporary
// folder. SetUp and TearDown replace or clear the process-wide singletons, so a test begins
// without the textures, strings and user object of the one before.
class Layouts : public ::testing::TestWithParam<quenvale::QVLanguageType> {
protected:
    // The folder is made once and shared by the whole suite, so what one test saves is still on
    // disk for the next. Tests therefore set the user fields they depend on themselves.
    static void SetUpTestSuite()
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/jubilora-layouts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        saves = pattern;
    }
    static void TearDownTestSuite() { std::system(("rm -rf " + saves).c_str()); }

    void SetUp() override
    {
        assettest::useGeneratedTree();
        // Set before the data source is purged below, so that the next sharedDataSource() call
        // builds its user against the temporary folder.
        FileUtils::getInstance()->setWritablePath(saves + "/");
        // The keys and the premultiplied alpha setting must be in place before the first scene
        // loads a texture.
        TextureCache::setPvrEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
            kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
        TextureCache::setPvrImagesHavePremultipliedAlpha(true);
        AudioEngine::getInstance()->setBackend(std::make_unique<RecordingBackend>());
        quenvale::QVLanguageHelper::setCurrentLanguage(GetParam());
        // Released after the language is chosen, since strings cached under the previous test's
        // language would otherwise still be handed out.
        quenvale::QVLocalizedString::releaseCache();
        DataSource::purgeDataSource();
        // Frame and design resolution are equal, so the scale is 1 and the distances checked below
        // are both design points and pixels.
        director().setFrameSize(Size(480, 800));
        director().setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    }
    void TearDown() override
    {
        // The director lets go of its scene first, while the caches and the user data that the
        // nodes may still refer to exist. The pool is drained after the caches are emptied, to let
        // go of what was still waiting for release.
        director().reset();
        AudioEngine::getInstance()->setBackend(nullptr);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance()->drain();
        DataSource::purgeDataSource();
        quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageNone);
        quenvale::QVLocalizedString::releaseCache();
    }
    static Director& director() { return *Director::getInstance(); }
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    // Runs the scene for a fixed stretch of game time so that entry animations and first updates
    // happen before anything is measured: the default 0.6 seconds gives 36 frames. Each drain
    // destroys autoreleased objects nobody has retained, so a node that is needed later must hang
    // in the scene before this is called.
    static void run(Scene* scene, float seconds = 0.6f)
    {
        director().runWithScene(scene);
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            director().step(1 / 60.0f);
            AutoreleasePool::getInstance()->drain();
        }
    }
    /// The alert on a scene of its own, shown at once; its panel is its first child.
    template <typename Alert>
    static Alert* shown(Alert* alert)
    {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        // The alert must be in the layer before run() drains the pool. The running scene then owns
        // it, and the returned pointer holds until the director is reset.
        alert->showInNode(layer, false);
        run(scene);
        return alert;
    }
    // Finds the panel as the first child with the alert's own content size. Without a match the
    // box is all zeros, and nothing fits inside that with a margin of 14 (left >= 14 and right <=
    // -14 cannot both hold), so the callers' checks fail instead of passing by accident.
    static Box panelOf(AlertBase* alert)
    {
        for (const auto& child : alert->getChildren())
            if (child->getContentSize() == alert->getContentSize())
                return worldBox(child.get());
        return {0, 0, 0, 0};
    }

    static std::string saves;
};

std::string Layouts::saves;

const Box kScreen{0, 0, 480, 800};

} // namespace

TEST_P(Layouts, TheTutorialsHintsStayClearOfTheEdgesOnAPanelAndSkipCoversNoControl)
{
    user()->setCoinsCount(1000);
    Scene* scene = GameLayer::scene(true);
    run(scene);
    auto* play = static_cast<GameLayer*>(scene->getChildren().front().get());
    ASSERT_TRUE(play->getRound().getIsHelpMode());
    std::vector<MenuItemLabel*> skips;
    // The help layer must hold exactly one text menu item, which is taken to be Skip; adding
    // another would make this lookup ambiguous and fails the count.
    findKind(play->getHelpLayer(), skips);
    ASSERT_EQ(skips.size(), 1u);
    const Box skip = worldBox(skips[0]);
    EXPECT_TRUE(skip.inside(kScreen, 2)) << skip;
    for (Node* control : {static_cast<Node*>(play->getStoreMenuItem()), static_cast<Node*>(play->getMainMenuItem())})
        EXPECT_FALSE(skip.overlaps(worldBox(control))) << "Skip " << skip << " over " << worldBox(control);
    // Eight steps take the tutorial from its first hint to the pay table checked afterwards. A
    // step may hide its hint, and is then passed over; a change in the number of steps has to be
    // followed here.
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE("tutorial step " + std::to_string(play->getHelpStep()));
        LabelTTF* hint = play->getHelpTextLabel();
        ASSERT_NE(hint, nullptr);
        if (hint->isVisible()) {
            const Box text = worldBox(hint), panel = worldBox(play->getHelpTextPanel());
            EXPECT_TRUE(text.inside(kScreen, 20)) << text;
            EXPECT_TRUE(play->getHelpTextPanel()->isVisible());
            EXPECT_TRUE(text.inside(panel, 4)) << "the hint " << text << " on its panel " << panel;
        }
        play->nextHelpStep(nullptr);
    }
    // The pay table: every word and multiple on the screen, clear of its edges.
    std::vector<LabelTTF*> words;
    findKind(play->getHelpLayer(), words);
    ASSERT_GE(words.size(), 16u);
    // The hint label is left out because it was measured at each step above, with a wider margin.
    for (LabelTTF* label : words)
        if (label->isVisible() && !label->getString().empty() && label != play->getHelpTextLabel())
            EXPECT_TRUE(worldBox(label).inside(kScreen, 6)) << label->getString() << " " << worldBox(label);
    // Each multiple ("=120") ends well before the next column's picture, and the title stays
    // clear of the win and credit displays above the table.
    std::vector<Sprite*> pictures;
    findKind(play->getHelpLayer(), pictures);
    // The displays' windows reach a few points past their digits.
    const auto window = [](const Node* digits) {
        const Box b = worldBox(digits);
        return Box{b.left - 6, b.bottom - 6, b.right + 6, b.top + 6};
    };
    const Box wins = window(play->getWinLabel()), credits = window(play->getCoinsLabel());
    int multiples = 0;
    for (LabelTTF* label : words) {
        const std::string& text = label->getString();
        const Box box = worldBox(label);
        if (text == ScreenLayout::text("HelpPayTable")) {
            EXPECT_FALSE(box.overlaps(wins) || box.overlaps(credits)) << "the title " << box << " over a display " << wins << " " << credits;
            continue;
        }
        // Multiples are recognised by their leading "=", so the count at the end depends on that
        // format.
        if (text.empty() || text[0] != '=')
            continue;
        ++multiples;
        for (Sprite* picture : pictures) {
            // The table's own pictures, not its words (labels are sprites too).
            if (picture->getParent() != label->getParent() || dynamic_cast<LabelTTF*>(picture))
                continue;
            const Box other = worldBox(picture);
            const bool sameRow = other.bottom < box.top && box.bottom < other.top;
            // Same row means the vertical spans intersect. Pictures starting left of the text are
            // the ones it belongs to and are skipped. For the rest the gap must be 8 points: text
            // ending at x = 100 passes with a picture at 108 and fails at 105, and a picture
            // starting under the text gives a negative gap and fails too.
            if (sameRow && other.left >= box.left)
                EXPECT_GE(other.left - box.right, 8) << text << " " << box << " next to " << other;
        }
    }
    // Guards the loop above, which would pass without checking anything if no label matched.
    EXPECT_EQ(multiples, 16);
}

TEST_P(Layouts, StoreRibbonsStayClearOfTheAmountsOfTheirPacks)
{
    user()->setDiscountType(DiscountType(0));
    StoreAlert* store = shown(StoreAlert::create());
    std::vector<CoinsMenuItem*> packs;
    findKind(store, packs);
    ASSERT_EQ(packs.size(), 6u);
    int ribbons = 0;
    for (CoinsMenuItem* pack : packs) {
        std::vector<LabelSpriteFrame*> amounts;
        findKind(pack, amounts);
        ASSERT_FALSE(amounts.empty());
        // The first amount in tree order serves as the reference for the ribbons of both the
        // normal and the pressed look, so the two looks need the same geometry.
        const Box amount = worldBox(amounts.front());
        for (const char* frame : {"StoreAlert/new.png", "StoreAlert/hot.png", "StoreAlert/bestValue.png"}) {
            for (Node* ribbon : withFrame(pack, frame)) {
                ++ribbons;
                EXPECT_FALSE(worldBox(ribbon).overlaps(amount)) << frame << " " << worldBox(ribbon) << " over " << amount;
                EXPECT_TRUE(worldBox(ribbon).inside(worldBox(pack), 0)) << frame << " leaves its pack";
                // This is the picture's own height, before any scale applied by the node or its
                // parents.
                EXPECT_GE(ribbon->getContentSize().height, 26) << "words large enough to read";
            }
        }
    }
    EXPECT_EQ(ribbons, 6) << "new, hot and best value, each on the normal and the pressed look";
}

TEST_P(Layouts, TheDiscountBadgeStandsInsideThePanel)
{
    user()->setDiscountType(DiscountType(1));
    // The sale's time is put 3000 seconds ahead of the current time, so it does not run out during
    // the frames that shown() steps.
    user()->setStoreDiscountTime(engine::now() + 3000);
    DiscountAlert* alert = shown(DiscountAlert::create());
    const Box panel = panelOf(alert);
    // Each language has its own badge picture; looking for the wrong one would find nothing and
    // fail the count.
    const char* badge = GetParam() == quenvale::kQVLanguageChinese ? "DiscountAlert/Image_5.png" : "DiscountAlert/Image_50.png";
    std::vector<Node*> badges = withFrame(alert, badge);
    ASSERT_EQ(badges.size(), 1u);
    // The panel's inner border runs about 12 points in from its edge.
    EXPECT_TRUE(worldBox(badges[0]).inside(panel, 14)) << worldBox(badges[0]) << " in " << panel;
}

TEST_P(Layouts, TheRatePromptsTitlePlateAndButtonStandApartInsideThePanel)
{
    EvaluateAlert* alert = shown(EvaluateAlert::create());
    const Box panel = panelOf(alert);
    const bool zh = GetParam() == quenvale::kQVLanguageChinese;
    std::vector<Node*> titles = withFrame(alert, zh ? "EvaluateAlert/title_zh.png" : "EvaluateAlert/title_en.png");
    std::vector<Node*> plates = withFrame(alert, "EvaluateAlert/content.png");
    std::vector<Node*> buttons = withFrame(alert, "EvaluateAlert/rate.png");
    ASSERT_EQ(titles.size(), 1u);
    ASSERT_EQ(plates.size(), 1u);
    // The title and the plate must be unique, while the button's picture may appear more than
    // once, as for a menu item with several looks. The first one is measured.
    ASSERT_FALSE(buttons.empty());
    const Box title = worldBox(titles[0]), plate = worldBox(plates[0]), button = worldBox(buttons[0]);
    EXPECT_TRUE(title.inside(panel, 14)) << "title " << title << " off the border of " << panel;
    EXPECT_GE(title.bottom - plate.top, 12) << "title " << title << " above the plate " << plate;
    // Together with the check above, this keeps the gap between 12 and 60 points: a title ending
    // at y = 500 over a plate topping out at 480 leaves 20 and passes, while a plate at 430 leaves
    // 70 and fails.
    EXPECT_LE(title.bottom - plate.top, 60) << "no wide empty band under the title";
    EXPECT_GE(plate.bottom - button.top, 8) << "the button " << button << " below the plate " << plate;
    EXPECT_TRUE(button.inside(panel, 14)) << button;
}

TEST_P(Layouts, TheDailyBonusLightsTodayUntilCollectedThenTomorrow)
{
    // 86500 seconds is one day (86400) and 100 seconds, so the last reward lies just over a day
    // back and today's can be collected.
    user()->setLastDailyRewardTime(engine::now() - 86500);
    user()->setDidLoadServerTime(true);
    DailyBonusAlert* alert = shown(DailyBonusAlert::create());
    // Reads the words on the one lit tile: it finds the lit ribbon's picture, then searches its
    // siblings for a bitmap label that is not empty and has no digit, which passes over amounts
    // and numbered days. Problems come back as text in parentheses, since ASSERT macros cannot be
    // used in a function that returns a value; the comparison then fails and prints the reason.
    auto litWords = [&] {
        std::vector<Node*> ribbons = withFrame(alert->getDaysLayer(), "DailyBonusAlert/bg_day02.png");
        if (ribbons.size() != 1)
            return std::string("(") + std::to_string(ribbons.size()) + " lit tiles)";
        for (const auto& child : ribbons[0]->getParent()->getChildren())
            if (auto* label = dynamic_cast<LabelBMFont*>(child.get()))
                if (label->getString() != "" && label->getString().find_first_of("0123456789") == std::string::npos)
                    return label->getString();
        return std::string("(no words)");
    };
    ASSERT_TRUE(user()->canCollectDailyBonus());
    EXPECT_EQ(litWords(), ScreenLayout::text("Today"));
    // No frame is stepped between this call and the next check, so the light has to move to the
    // next day within the action itself.
    alert->getRewardMenuItemAction(nullptr);
    EXPECT_EQ(litWords(), ScreenLayout::text("Tomorrow")) << "the next day opens tomorrow";
}

TEST_P(Layouts, TheGamblesResultReadsAsWordsBesideTheRollAndCoversNoControl)
{
    const bool zh = GetParam() == quenvale::kQVLanguageChinese;
    user()->setCoinsCount(100000);
    Scene* scene = GameLayer::scene(false);
    run(scene);
    auto* play = static_cast<GameLayer*>(scene->getChildren().front().get());
    // A bet on each of the eight slots, so that rounds often end in the pending win that a gamble
    // needs.
    for (int slot = 1; slot <= 8; ++slot)
        play->betMenuItemAction(play->getBetMenuItem(slot));
    bool seen[2] = {false, false}; // lost, won
    // Tries fixed seeds until a gamble has been both won and lost, at most 99 of them. Rounds that
    // leave no win to gamble are skipped.
    for (int seed = 1; seed < 100 && !(seen[0] && seen[1]); ++seed) {
        // Seeding the drand48 family before each round makes its draws repeatable, so a failure
        // shows up again on the next run.
        srand48(seed);
        play->playMenuItemAction(nullptr);
        // At most 1200 frames, 20 seconds of game time, so a round that never finishes ends the
        // loop instead of hanging the test.
        for (int frame = 0; frame < 20 * 60 && play->getRound().getGameState() == GameStateRunning; ++frame)
            director().step(1 / 60.0f);
        if (play->getRound().getGameState() != GameStateWinPending)
            continue;
        play->betBigMenuItemAction(nullptr);
        // The outcome is already settled when the bet is placed, before the roll has been played.
        // It is read now to know which word has to appear at the end.
        const bool won = play->getRound().getWinCoins() > 0;
        // The label may not exist before the first gamble, so null is accepted here; after the
        // roll it is required.
        if (play->getGambleResultLabel())
            EXPECT_FALSE(play->getGambleResultLabel()->isVisible()) << "no word while the roll runs";
        // Advances the roll by 3.1 seconds in a single call, which must be enough to finish it and
        // show the result.
        play->updateRandomBet(3.1f);
        LabelTTF* words = play->getGambleResultLabel();
        ASSERT_NE(words, nullptr);
        EXPECT_TRUE(words->isVisible());
        // Compared with literal words and not with the text lookup, so that a wrong or missing
        // entry in the text files fails as well.
        EXPECT_EQ(words->getString(), won ? (zh ? "赢了" : "WIN") : (zh ? "输了" : "LOSE"));
        const Box box = worldBox(words);
        EXPECT_TRUE(box.inside(kScreen, 20)) << box;
        EXPECT_FALSE(box.overlaps(worldBox(play->getRandomNumberLabel()->getParent()))) << "over the roll " << box;
        std::vector<MenuItem*> controls;
        findKind(play, controls);
        for (MenuItem* control : controls)
            if (control->isVisible())
                EXPECT_FALSE(box.overlaps(worldBox(control))) << box << " over a control at " << worldBox(control);
        // won is used as the index: false marks slot 0 (lost), true slot 1 (won).
        seen[won] = true;
        play->playMenuItemAction(nullptr); // collects a win; a loss leaves nothing to collect
        EXPECT_FALSE(words->isVisible()) << "the word goes with the next press";
    }
    // Without this the test could pass with no gamble played, or with just one of the two words
    // seen.
    EXPECT_TRUE(seen[0] && seen[1]) << "a gamble both won and lost";
}

TEST_P(Layouts, TheOutOfCoinsWordsStandOnTheBoardsMiddleClearOfEveryControl)
{
    user()->setCoinsCount(0);
    user()->setSaved(true);
    Scene* scene = GameLayer::scene(false);
    run(scene);
    auto* play = static_cast<GameLayer*>(scene->getChildren().front().get());
    OutOfCoinsHint* hint = play->getOutOfCoinsHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getText(), ScreenLayout::text("OutOfCoins"));
    // The comparison above uses the same lookup that the screen may use, and would agree even on
    // text in the wrong language. This check ties the words to the language under test.
    EXPECT_NE(hint->getText().find(GetParam() == quenvale::kQVLanguageChinese ? "金币" : "coins"), std::string::npos);
    std::vector<LayerColor*> panels;
    findKind(hint, panels);
    ASSERT_EQ(panels.size(), 1u);
    const Box panel = worldBox(panels[0]);
    // On the 480 x 800 screen this keeps the panel within x 40..440 and y 40..760.
    EXPECT_TRUE(panel.inside(kScreen, 40)) << panel;
    std::vector<LabelTTF*> words;
    findKind(hint, words);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_TRUE(worldBox(words[0]).inside(panel, 4)) << worldBox(words[0]) << " on " << panel;
    std::vector<MenuItem*> controls;
    findKind(play, controls);
    for (MenuItem* control : controls)
        if (control->isVisible())
            EXPECT_FALSE(panel.overlaps(worldBox(control))) << panel << " over a control at " << worldBox(control);
}

TEST_P(Layouts, OnSaleTheBadgesAndMarksStayInsideTheirPacksClearOfTheirWordsAndOfTheTabs)
{
    user()->setDiscountType(DiscountTypeDiscount);
    user()->setStoreDiscountTime(quenvale::QVDate::now()->getSecondsSince1970() + 3600); // the sale's hour has begun
    // The products take their sale terms when first made, from the shipped catalogue.
    GameConfig::sharedGameConfig()->decryptGameCfg();
    // The order matters: the user is on sale and the catalogue is read before these instances are
    // dropped, and the store is made only afterwards. Products left over from an earlier test
    // would keep the terms they were first made with.
    IAPConfig::purgeSharedIAPConfig();
    IAPHelper::purgeSharedIAPHelper();
    StoreAlert* store = shown(StoreAlert::create());
    std::vector<Node*> tabs;
    // All four tab pictures are looked up, but only visible nodes are kept, since a hidden look of
    // a tab covers nothing.
    for (const char* tab : {"StoreAlert/tab_buyCoins_1.png", "StoreAlert/tab_buyCoins_2.png",
             "StoreAlert/tab_freeCoins_1.png", "StoreAlert/tab_freeCoins_2.png"})
        for (Node* node : withFrame(store, tab))
            if (node->isVisible())
                tabs.push_back(node);
    ASSERT_GE(tabs.size(), 2u);
    std::vector<CoinsMenuItem*> packs;
    findKind(store, packs);
    ASSERT_EQ(packs.size(), 6u);
    int badges = 0;
    for (CoinsMenuItem* pack : packs) {
        // The normal look only: the pressed one is the same picture.
        Node* look = pack->getNormalImage();
        std::vector<Node*> words;
        std::vector<LabelSpriteFrame*> amounts;
        findKind(look, amounts);
        // The order counts as well as the number: the second amount in tree order is used below as
        // the extra coins.
        ASSERT_EQ(amounts.size(), 2u) << "the coins and the sale's extra coins";
        words.assign(amounts.begin(), amounts.end());
        std::vector<LabelBMFont*> prices;
        findKind(look, prices);
        words.insert(words.end(), prices.begin(), prices.end());
        std::vector<Node*> marks = withFrame(look, "StoreAlert/discount_1.png");
        // Every pack must carry exactly one sale badge, while the NO ADS mark is optional and is
        // checked only where a pack has one.
        ASSERT_EQ(marks.size(), 1u);
        ++badges;
        for (Node* noAds : withFrame(look, "StoreAlert/noAds.png"))
            marks.push_back(noAds);
        for (Node* mark : marks) {
            const Box box = worldBox(mark);
            EXPECT_TRUE(box.inside(worldBox(look), 0)) << box << " leaves its pack " << worldBox(look);
            for (Node* word : words)
                EXPECT_FALSE(box.overlaps(worldBox(word))) << box << " over the words at " << worldBox(word);
            for (Node* tab : tabs)
                EXPECT_FALSE(box.overlaps(worldBox(tab))) << box << " under a tab at " << worldBox(tab);
        }
        // Apart by a few points, not touching.
        for (Node* noAds : withFrame(look, "StoreAlert/noAds.png")) {
            const Box mark = worldBox(noAds), bonus = worldBox(amounts[1]);
            // The vertical distance between the two, whichever is on top; the other difference is
            // negative. A mark spanning y 10..30 under a bonus at 35..50 gives max(5, -40) = 5 and
            // passes. If their vertical spans overlap, both are negative and the check fails, even
            // when they stand side by side.
            const float gap = std::max(bonus.bottom - mark.top, mark.bottom - bonus.top);
            EXPECT_GE(gap, 3.f) << "NO ADS " << mark << " and the extra coins " << bonus;
        }
    }
    EXPECT_EQ(badges, 6);
}

// The window is at least seven tenths of the design: words of 15 design points and up
// stand ten pixels high there.
TEST_P(Layouts, EveryWordOfTheMenuThePlayScreenAndTheStoreIsAtLeastFifteenPointsHigh)
{
    // Holds functions and not finished scenes, so each scene is created only when its turn comes,
    // after the previous one has been torn down.
    const struct {
        const char* name;
        Scene* (*make)();
    } screens[] = {
        {"main menu", [] { return MainMenuLayer::scene(false); }},
        {"play screen", [] { return GameLayer::scene(false); }},
        {"store", [] {
             Scene* scene = Scene::create();
             StoreAlert::create()->showInNode(scene, false);
             return scene;
         }},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        Scene* scene = screen.make();
        run(scene);
        std::vector<LabelTTF*> words;
        findKind(scene, words);
        ASSERT_FALSE(words.empty());
        // Hidden labels are measured too, since they may be shown later; only empty ones are
        // skipped. At seven tenths, 15 points come to 10.5 pixels. Bitmap font labels are outside
        // this check.
        for (LabelTTF* label : words)
            if (!label->getString().empty())
                EXPECT_GE(label->getFontSize(), 15) << "\"" << label->getString() << "\"";
        // Ends the current scene so the next one starts from the same state as the first. The
        // labels collected in this pass must not be used after it.
        director().reset();
    }
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, Layouts,
    ::testing::Values(quenvale::kQVLanguageEnglish, quenvale::kQVLanguageChinese),
    [](const ::testing::TestParamInfo<quenvale::QVLanguageType>& info) {
        // The returned text becomes the last part of the test's name, so it must be unique for
        // each value and made of letters, digits or underscores. Another language in the list
        // above needs its own case here, or it would also be named "en".
        return info.param == quenvale::kQVLanguageChinese ? std::string("zh") : std::string("en");
    });
