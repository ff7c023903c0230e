// Round: the rules of the fruit machine's rounds, with no screen, no art and no sound. It
// owns the bets of the board, the draw of the stop square and of the lucky and special
// runs, the payouts, the one-time rescue round, the near-miss replacement and the
// big/small gamble, and it settles each with the player's profile the moment it is
// played, so whatever shows the result (the play screen, a tool, a test) cannot lose or
// add a coin. A tutorial round (isHelpMode) draws the same way but settles nothing.
#pragma once

#include <array>

#include "game/ExtraBonusType.h"
#include "game/GameState.h"
#include "game/SymbolType.h"

class GameUser;

class Round {
public:
    static constexpr int kMaxBet = 99;
    /// The big/small gamble's roll lasts this long on screen.
    static constexpr float kRollSeconds = 3;

    /// What a tap on a bet button did, in the order it happened.
    struct BetOutcome {
        bool ignored = false;      ///< the light is running: nothing changed
        bool collectedWin = false; ///< a pending win was collected first
        bool clearedBoard = false; ///< the last round's bets were cleared first
        bool outOfCoins = false;   ///< the balance covers no further bet: nothing placed
        bool placed = false;
    };
    enum class PlayOutcome {
        Ignored,    ///< the light is running
        Collected,  ///< a pending win was collected; no round started
        NoBet,      ///< nothing on the board
        OutOfCoins, ///< the bets exceed the balance
        Started,    ///< drawn and settled: the light may run
    };
    struct RatePromptFacts {
        int winCoins;
        int totalBet;
        bool helpMode;
        int roundCount;
        double secondsSinceLastPrompt;
        bool didRate;
        int promptsShown;
    };

    explicit Round(bool isHelpMode = false);

    /// A tap on bet slot 1 to 8; heldDown when the button repeats while held.
    BetOutcome bet(int slot, bool heldDown);
    /// The play button: collects a pending win, or draws and settles a new round.
    PlayOutcome play();
    /// The light and any lucky or special run have ended; true when the round won.
    bool finishRun();
    /// The pending win goes to the credit (it was settled at the press).
    void collectWin();
    /// The gamble's arrows: the stake doubles (as far as the balance covers) or halves.
    bool doubleStake();
    bool halveStake();
    /// The credit to show while a stake is chosen.
    int creditWhileStaking() const;
    /// The credit to show while the light runs: the balance before this round's win (the
    /// tutorial, which charges nothing, shows its bets taken).
    int creditWhileRunning() const;
    /// The big (1) or small (2) button: draws the roll and settles the gamble.
    bool gamble(int choice);
    /// The roll has been shown: a won gamble waits to be collected or gambled again.
    void finishGamble();
    /// The tutorial's next roll shows this number, whatever the draw (0: none).
    void scriptNextRoll(int number) { scriptedRoll = number; }
    /// The tutorial offers the gamble again on its shown win.
    void reopenGamble() { gameState = GameStateWinPending; }
    /// Leaves the tutorial: no round pending, nothing on the board.
    void leaveHelp();

    /// The pay of one square (any integer position) at the bets on the board.
    int squarePayout(int position) const;
    /// The pay of a special run at the bets on the board; 0 for ExtraBonusNone.
    int extraBonusPayout(ExtraBonusType type) const;
    /// Adds the pay of the square at position (and, for a train, of the two before it) to
    /// winCoins; a special payout then replaces the sum.
    void countBounsAfterOneRound(int position, bool isTrain);
    /// Moves the stop of a losing round onto a high prize the player did not back.
    void replaceSymbol();
    /// The chance that the gamble's chosen side wins, at the stake and balance now.
    double gambleChance() const;
    /// The same for a stake, a balance and an odds modifier: better for stakes of at most
    /// 20 coins or below a third of the balance.
    static double gambleChanceFor(int stake, int coins, int rateModify);
    /// After a win of at least three times the bets, from the tenth round of a visit, at
    /// most once a day and three times in all, until the player has rated.
    static bool isRateAlertDue(const RatePromptFacts& facts);
    /// The same for this round and the profile now.
    bool isRateAlertDue() const;
    /// The win is at least twice (big) or three times (mega) the bets, outside the tutorial.
    bool isBigWin() const;
    bool isMegaWin() const;

    GameState getGameState() const { return gameState; }
    bool getIsHelpMode() const { return isHelpMode; }
    /// slot 1 to 8; 0 outside.
    int getBetCount(int slot) const;
    bool getIsNewRound() const { return isNewRound; }
    int getRoundCount() const { return roundCount; }
    int getTotalBet() const { return totalBet; }
    int getWinCoins() const { return winCoins; }
    int getStakeCoins() const { return stakeCoins; }
    int getBigSmallChoice() const { return bigSmallChoice; }
    int getRollNumber() const { return rollNumber; }
    int getWinIndex() const { return winIndex; }
    int getSmallLuckyIndex1() const { return smallLuckyIndex1; }
    int getSmallLuckyIndex2() const { return smallLuckyIndex2; }
    int getBigLuckyIndex() const { return bigLuckyIndex; }
    ExtraBonusType getExtraBonusType() const { return extraBonusType; }

private:
    void clearBoard();
    bool runsOutOfCoins(int slot) const;
    void drawRoundResult();
    void runRescueRound();
    void drawSmallLuckySquares();
    void settleRound();
    void drawRollNumber();
    void settleGamble();

    GameState gameState = GameStateIdle;
    bool isHelpMode = false;
    std::array<int, kBetSlotCount> betCounts{};
    bool isNewRound = true;
    int roundCount = 0;
    int totalBet = 0;
    int winCoins = 0;
    int stakeCoins = 0;
    int bigSmallChoice = 0;
    int rollNumber = 0;
    int scriptedRoll = 0;
    int winIndex = 0;
    int smallLuckyIndex1 = 0;
    int smallLuckyIndex2 = 0;
    int bigLuckyIndex = 0;
    ExtraBonusType extraBonusType = ExtraBonusNone;
};
