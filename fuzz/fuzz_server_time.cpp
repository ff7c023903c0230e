// The server-time reply as either time endpoint may send it: a date comes back only for
// a JSON object with a numeric "servertimestamp", and whatever date a server claims, the
// profile's clock and its collection gates take it without harm.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "formats/QVDate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    std::string body(reinterpret_cast<const char*>(data), size);
    quenvale::QVDate* date = quenvale::QVDateKitHelper::parseDate(body.c_str());
    if (!date)
        return 0;
    FUZZ_CHECK(body.find("servertimestamp") != std::string::npos);
    // The calendar of any claimed time, and a setter that normalises.
    FUZZ_CHECK(date->getMonth() >= 1 && date->getMonth() <= 12);
    FUZZ_CHECK(date->getWeekday() >= 1 && date->getWeekday() <= 7);
    date->setHour(24);
    GameUser* user = GameUser::create();
    user->didReceiveServerTime(date);
    FUZZ_CHECK(user->getDidLoadServerTime());
    user->canCollectFreeCoins();
    user->canCollectDailyBonus();
    user->checkDailyBonusStep();
    FUZZ_CHECK(user->getDailyRewardStep() >= 0 && user->getDailyRewardStep() <= 6);
    return 0;
}
