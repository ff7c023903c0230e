// The "play" section of the state document: the play screen's bets and round, when the
// running scene holds one (null otherwise), so scripts can check a round against the
// rules: the bets placed, where the light stopped, what was won and the balance.
#include <nlohmann/json.hpp>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/GameLayer.h"
#include "host/app/RunningPlayScreen.h"
#include "host/app/HostState.h"

namespace {

constexpr const char* kStateNames[] = {"idle", "running", "winPending"};
constexpr int kBetSlots = 8;

nlohmann::json playState()
{
    GameLayer* play = runningPlayScreen();
    if (!play)
        return nullptr;
    nlohmann::json bets = nlohmann::json::array();
    for (int slot = 1; slot <= kBetSlots; ++slot)
        bets.push_back(play->getBetCount(slot));
    int state = int(play->getGameState());
    return {
        {"state", state >= 0 && state < 3 ? kStateNames[state] : "unknown"},
        {"bets", bets},
        {"totalBet", play->getTotalBet()},
        {"winIndex", play->getWinIndex()},
        {"winCoins", play->getWinCoins()},
        {"stakeCoins", play->getStakeCoins()},
        {"rollNumber", play->getRollNumber()},
        {"bigSmallChoice", play->getBigSmallChoice()},
        {"extraBonusType", int(play->getExtraBonusType())},
        {"luckyIndices", {play->getSmallLuckyIndex1(), play->getSmallLuckyIndex2(), play->getBigLuckyIndex()}},
        {"isNewRound", play->getIsNewRound()},
        {"roundCount", play->getRoundCount()},
        {"isHelpMode", play->getIsHelpMode()},
        {"helpStep", play->getHelpStep()},
        {"isStoreShowing", play->getIsStoreShowing()},
    };
}

HostStateSection play("play", playState);

} // namespace
