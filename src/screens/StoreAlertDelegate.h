// StoreAlertDelegate: told when the store alert has gone.
#pragma once

class StoreAlertDelegate {
public:
    virtual ~StoreAlertDelegate() = default;
    virtual void storeAlertDidDismiss() = 0;
};
