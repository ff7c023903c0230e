// IAPPurchasedInfo: what the store reported about one purchase: its transaction id (the
// key that keeps a purchase from being paid twice) and its receipt.
#pragma once

#include "engine/base/RefPtr.h"
#include "formats/QVCoding.h"

namespace engine {
class String;
}

class IAPPurchasedInfo : public quenvale::QVCoding {
public:
    /// Autoreleased, with neither value.
    static IAPPurchasedInfo* create();

    /// "receiptData" and "transactionId", each written only when present.
    void encodeWithCoder(quenvale::QVCoder* coder) override;
    void initWithCoder(quenvale::QVCoder* coder) override;

    /// Null when absent.
    engine::String* getTransactionId() const { return transactionId.get(); }
    void setTransactionId(engine::String* value) { transactionId.reset(value); }
    engine::String* getReceiptData() const { return receiptData.get(); }
    void setReceiptData(engine::String* value) { receiptData.reset(value); }

private:
    IAPPurchasedInfo() = default;

    engine::RefPtr<engine::String> receiptData;
    engine::RefPtr<engine::String> transactionId;
};
