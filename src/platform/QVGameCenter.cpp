#include "platform/QVGameCenter.h"

#include "data/DataSource.h"
#include "data/GameUser.h"

namespace quenvale {

void QVGameCenter::reportScore(int, const std::string&) {}
void QVGameCenter::showNotificationBanner(const std::string&, const std::string&) {}

void QVGameCenter::didReportScore(int score, const std::string&)
{
    DataSource* dataSource = DataSource::sharedDataSource();
    dataSource->getGameUser()->setRankRecordCoinsCount(score);
    dataSource->save();
}

void QVGameCenter::didReportScoreFailed(const std::string&, const std::string&) {}

} // namespace quenvale
