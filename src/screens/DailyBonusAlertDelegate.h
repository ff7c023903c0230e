// DailyBonusAlertDelegate: told when the daily bonus alert has gone.
#pragma once

class DailyBonusAlertDelegate {
public:
    virtual ~DailyBonusAlertDelegate() = default;
    virtual void dailyBonusAlertDidDismiss() = 0;
};
