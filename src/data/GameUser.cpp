#include "data/GameUser.h"

namespace {
constexpr int32_t kRateModifyCap = 20;
constexpr int kCostPaid = 1;
constexpr int kCostNotEnoughCoins = 3;
} // namespace

GameUser* GameUser::create()
{
    auto* user = new GameUser();
    user->autorelease();
    return user;
}

void GameUser::setRateModify(int32_t value)
{
    rateModify = value >= kRateModifyCap ? kRateModifyCap : value;
}

int GameUser::costCoins(int amount)
{
    if (coinsCount < amount)
        return kCostNotEnoughCoins;
    coinsCount -= amount;
    return kCostPaid;
}
