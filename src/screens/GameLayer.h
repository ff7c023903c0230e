// GameLayer: the play screen. It holds the ring of 24 squares with the running light, the
// eight bet buttons with their counters, the credit and win displays and the big/small
// gamble, and it applies the rules of a round: bets, play, payout of the stop square and
// of lucky and special runs, the one-time rescue round, the near-miss replacement and the
// gamble. The rules themselves live in Round, which settles the profile the moment play (or
// big / small) is pressed, before anything is shown, so leaving the screen at any moment
// loses nothing; this screen forwards each control to the round and presents its result:
// the light runs and banners only show what was already settled. Created with isHelpMode
// it runs the first-play tutorial.
//
// The implementation is split by concern: GameLayer.cpp (screen and controls),
// GameLayerRound.cpp (the controls of a round and what they show), GameLayerLightRun.cpp
// (light runs and win presentation), GameLayerHelp.cpp (tutorial).
#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/ExtraBonusType.h"
#include "game/GameState.h"
#include "game/Round.h"
#include "ui/SoundEffect.h"
#include "game/SymbolType.h"
#include "ui/AlertTag.h"
#include "ui/LayerBoard.h"

namespace quenvale {
class QVDate;
}
class AnimatedLabel;
class BetMenuItem;
class HelpLayer;
class OutOfCoinsHint;
class Symbol;

class GameLayer : public LayerBoard {
public:
    static constexpr int kStoreAlertTag = AlertTagStore;
    static constexpr int kRateAlertTag = AlertTagRate;
    static constexpr int kVideoAlertTag = AlertTagVideo;

    /// A new scene holding one new play screen; null when the screen cannot be made.
    static engine::Scene* scene(bool isHelpMode);
    /// Starts decoding the play screen's pictures side by side (see
    /// TextureCache::addImagesInBackground); create() does, before it asks for them.
    static void decodePicturesInBackground();
    /// Autoreleased; null on failure.
    static GameLayer* create(bool isHelpMode);
    ~GameLayer() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void load() override;
    void unload() override;
    bool createView() override;
    // The base's init() stays callable beside this one.
    using LayerBoard::init;
    virtual bool init(bool isHelpMode);

    // Controls.
    void betMenuItemAction(engine::Ref* sender);
    void playMenuItemAction(engine::Ref* sender);
    void leftMenuItemAction(engine::Ref* sender);
    void rightMenuItemAction(engine::Ref* sender);
    void betBigMenuItemAction(engine::Ref* sender);
    void betSmallMenuItemAction(engine::Ref* sender);
    void storeMenuItemAction(engine::Ref* sender);
    void mainMenuItemAction(engine::Ref* sender);
    void videoMenuItemAction(engine::Ref* sender);

    // Bets, play and the gamble. The rules are the round's (getRound()); two of them keep
    // their names on the screen too.
    void playBetSound(SoundEffect effect);
    void countBounsAfterOneRound(int position, bool isTrain) { round.countBounsAfterOneRound(position, isTrain); }
    void replaceSymbol() { round.replaceSymbol(); }
    /// Big (1) or small (2): the round draws and settles the gamble, then its 3 s roll starts.
    void randomBet(int bigSmallChoice);
    void updateRandomBet(float dt);
    /// The light and any lucky or special run have ended.
    void finishOneBet();
    /// A big or mega win banner has ended.
    void finishWinEffect();

    // Light runs and win presentation.
    void updateSpin(float dt);
    void updateSmallLucky(float dt);
    void updateBigLucky(float dt);
    void updateForDaSanYuan(float dt);
    void updateForXiaoSanYuan(float dt);
    void updateForDaSiXi(float dt);
    void daSanYuan();
    void xiaoSanYuan();
    void daSiXi();
    void showWhichSymbol();
    void hintSymbolAni(Symbol* symbol);
    void playBigWinEffect();
    /// The tag of the banner's counting amount (an AnimatedLabel child of the banner).
    static constexpr int kWinBannerAmountTag = 77;
    void playMegaWinEffect();
    /// The screen point of the centre of the square at a ring position (any integer).
    engine::Point getSymbolPosition(int position) const;

    // Tutorial.
    void nextHelpStep(engine::Ref* sender);
    void exitHelp(engine::Ref* sender);

    // For the alerts opened from this screen.
    AnimatedLabel* getCoinsLabel() const { return coinsLabel.get(); }
    /// The credit label counts to the profile's coins.
    void refershCreditLabel();
    void refreshVideoButton();
    void showVideoCollectedAlert();
    bool getIsStoreShowing() const { return isStoreShowing; }
    /// The store alert clears it when it is dismissed.
    void setIsStoreShowing(bool showing) { isStoreShowing = showing; }

    // The round's state, read by the presentation, the alerts, the host and tests.
    const Round& getRound() const { return round; }
    int getHelpStep() const { return helpStep; }
    int getLightStart() const { return lightStart; }
    int getLightTarget() const { return lightTarget; }
    int getLightStep() const { return lightStep; }
    float getLightInterval() const { return lightInterval; }

    // Nodes, read by the tutorial, the alerts and tests.
    BetMenuItem* getBetMenuItem(int slot) const;
    engine::LabelTTF* getBetCountLabel(int slot) const;
    AnimatedLabel* getWinLabel() const { return winLabel.get(); }
    engine::LabelTTF* getRandomNumberLabel() const { return randomNumberLabel.get(); }
    /// "WIN" or "LOSE" under the roll once a gamble ends (null before the first).
    engine::LabelTTF* getGambleResultLabel() const { return gambleResultLabel.get(); }
    engine::Sprite* getRandomNumberBg() const { return randomNumberBg.get(); }
    engine::MenuItemSprite* getPlayMenuItem() const { return playMenuItem.get(); }
    engine::MenuItemSprite* getLeftMenuItem() const { return leftMenuItem.get(); }
    engine::MenuItemSprite* getRightMenuItem() const { return rightMenuItem.get(); }
    engine::MenuItemSprite* getBigMenuItem() const { return bigMenuItem.get(); }
    engine::MenuItemSprite* getSmallMenuItem() const { return smallMenuItem.get(); }
    engine::MenuItemSprite* getStoreMenuItem() const { return storeMenuItem.get(); }
    engine::MenuItemSprite* getMainMenuItem() const { return mainMenuItem.get(); }
    engine::MenuItemSprite* getVideoMenuItem() const { return videoMenuItem.get(); }
    engine::Sprite* getLightSprite() const { return lightSprite.get(); }
    engine::Sprite* getTailSprite(int index) const;
    engine::Sprite* getLuckySprite(int index) const;
    engine::Node* getWinEffectNode() const { return winEffectNode.get(); }
    HelpLayer* getHelpLayer() const { return helpLayer.get(); }
    /// Shown while the balance is 0 and nothing is running or won (null in the tutorial).
    OutOfCoinsHint* getOutOfCoinsHint() const { return outOfCoinsHint.get(); }
    void refreshOutOfCoinsHint(float dt);
    engine::LabelTTF* getHelpTextLabel() const { return helpTextLabel.get(); }
    engine::Node* getHelpTextPanel() const { return helpTextPanel.get(); }

protected:
    GameLayer();

private:
    friend class HelpLayer;

    // Screen (GameLayer.cpp).
    void createLogo();
    void createRandomNumberDisplay();
    void createButtons();
    void createBetButtons();
    void createBetCounters();
    void createWinAndCreditDisplays();
    void createLights();
    engine::MenuItemSprite* addButton(const char* normal, const char* selected, const engine::Point& anchor,
                                      const engine::Point& position, void (GameLayer::*action)(engine::Ref*));
    engine::MenuItemSprite* createVideoButton();
    void videoButtonBeginScale();
    void backToMainMenu();
    void openStoreAlert();
    void observeNotifications();
    void updateCoinsNotifiaction(engine::Ref* object);
    void showDiscountAlertIfRunning();

    // Controls of a round and what they show (GameLayerRound.cpp).
    void playClick();
    void collectWin();
    void showAllBetCounts();
    void showBetCount(int slot);
    void showStake();
    void endRoll();
    void showGambleResult(bool won);
    void hideGambleResult();
    void showRateAlert();

    // Presentation (GameLayerLightRun.cpp).
    void startLightRun();
    bool advanceLight(float dt, float interval);
    void speedLight();
    /// One tick of the main light, cutting the last one short.
    void tickLight();
    void continueAfterMainRun();
    void startSmallLuckyRun();
    void startBigLuckyRun();
    void startSpecialRun(int phase, int start, int target);
    /// One step of daSanYuan or xiaoSanYuan; true when the run has arrived.
    bool stepTwoPhaseRun(float dt, SymbolType secondTarget);
    void endLuckyRun();
    void moveLucky(int light, int position);
    void blinkLightSprite();
    void presentWinSize();
    void addCoinRain(bool mega);
    void playWinBanner(const std::string& picture);

    // Tutorial (GameLayerHelp.cpp).
    void runHelpStep(int step);
    /// The copies, win title and raised displays of steps 1 to 7.
    void showHelpControls(int step);
    void startHelp();
    void buildHelpCopies();
    void showHelpText(const char* key, const engine::Point& position);
    void placeHelpArrow(const engine::Point& anchor, const engine::Point& position, float rotation);
    void showHelpWinTitle(bool visible);
    void showPayTable();
    void leaveHelp();
    void showHelpCopies(std::initializer_list<engine::MenuItemSprite*> copies, bool visible);

    // Round state: the rules' own, and the screen's around them.
    Round round;
    int helpStep = 0;
    bool isStoreShowing = false;
    float rollTimeLeft = 0;
    unsigned loopSoundId = 0;
    unsigned betSoundId = 0;
    double lastBetSoundTime = 0;
    engine::RefPtr<quenvale::QVDate> lastBetTapDate;

    // Light-run state.
    int lightStart = 0;
    int lightTarget = 0;
    int lightStep = 0;
    float lightElapsed = 0;
    float lightInterval = 0;
    int smallLuckyPhase = 0;
    int specialPhase = 0;

    // View.
    engine::Point ringOrigin;
    engine::Size squareStep;
    engine::RefPtr<engine::Sprite> randomNumberBg;
    engine::RefPtr<engine::LabelTTF> randomNumberLabel;
    engine::RefPtr<engine::LabelTTF> gambleResultLabel;
    std::array<engine::RefPtr<engine::LabelTTF>, kBetSlotCount> betCountLabels;
    std::array<engine::RefPtr<BetMenuItem>, kBetSlotCount> betMenuItems;
    engine::RefPtr<AnimatedLabel> winLabel;
    engine::RefPtr<AnimatedLabel> coinsLabel;
    engine::RefPtr<engine::MenuItemSprite> mainMenuItem;
    engine::RefPtr<engine::MenuItemSprite> storeMenuItem;
    engine::RefPtr<engine::MenuItemSprite> leftMenuItem;
    engine::RefPtr<engine::MenuItemSprite> rightMenuItem;
    engine::RefPtr<engine::MenuItemSprite> bigMenuItem;
    engine::RefPtr<engine::MenuItemSprite> smallMenuItem;
    engine::RefPtr<engine::MenuItemSprite> playMenuItem;
    engine::RefPtr<engine::MenuItemSprite> videoMenuItem;
    engine::RefPtr<engine::Sprite> lightSprite;
    std::array<engine::RefPtr<engine::Sprite>, 3> tailSprites;
    std::array<engine::RefPtr<engine::Sprite>, 3> luckySprites;
    engine::RefPtr<engine::Node> winEffectNode;
    engine::RefPtr<HelpLayer> helpLayer;
    engine::RefPtr<OutOfCoinsHint> outOfCoinsHint;

    // Tutorial view (children of the help layer).
    engine::RefPtr<engine::LabelTTF> helpTextLabel;
    engine::RefPtr<engine::Node> helpTextPanel;
    engine::RefPtr<engine::Sprite> helpArrow;
    engine::RefPtr<engine::Sprite> helpWinTitle;
    engine::RefPtr<engine::MenuItemSprite> helpMainMenuItem;
    engine::RefPtr<engine::MenuItemSprite> helpStoreItem;
    engine::RefPtr<engine::MenuItemSprite> helpLeftItem;
    engine::RefPtr<engine::MenuItemSprite> helpRightItem;
    engine::RefPtr<engine::MenuItemSprite> helpSmallItem;
    engine::RefPtr<engine::MenuItemSprite> helpBigItem;
    engine::RefPtr<engine::MenuItemSprite> helpPlayItem;
    std::array<engine::RefPtr<BetMenuItem>, kBetSlotCount> helpBetItems;
};
