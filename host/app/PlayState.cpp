// The "play" section of the state document: the play screen's bets and round, when the
// running scene holds one (null otherwise), so scripts can check a round against the
// rules: the bets placed, where the light stopped, what was won and the balance.
#include <nlohmann/json.hpp>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/Round.h"
#include "host/app/HostState.h"
#include "host/app/RunningPlayScreen.h"
#include "screens/GameLayer.h"

namespace {

constexpr const char* kStateNames[] = {"idle", "running", "winPending"};
constexpr int kBetSlots = 8;

nlohmann::json playState()
{
    GameLayer* play = runningPlayScreen();
    if (!play)
        return nullptr;
    const Round& round = play->getRound();
    nlohmann::json bets = nlohmann::json::array();
    for (int slot = 1; slot <= kBetSlots; ++slot)
        bets.push_back(round.getBetCount(slot));
    int state = int(round.getGameState());
    return {
        {"state", state >= 0 && state < 3 ? kStateNames[state] : "unknown"},
        {"bets", bets},
        {"totalBet", round.getTotalBet()},
        {"winIndex", round.getWinIndex()},
        {"winCoins", round.getWinCoins()},
        {"stakeCoins", round.getStakeCoins()},
        {"rollNumber", round.getRollNumber()},
        {"bigSmallChoice", round.getBigSmallChoice()},
        {"extraBonusType", int(round.getExtraBonusType())},
        {"luckyIndices", {round.getSmallLuckyIndex1(), round.getSmallLuckyIndex2(), round.getBigLuckyIndex()}},
        {"isNewRound", round.getIsNewRound()},
        {"roundCount", round.getRoundCount()},
        {"isHelpMode", round.getIsHelpMode()},
        {"helpStep", play->getHelpStep()},
        {"isStoreShowing", play->getIsStoreShowing()},
    };
}

HostStateSection play("play", playState);

} // namespace
