/*
 * Stores the receipt and transaction id of one purchase as two strings under fixed keys, written
 * and read back by a matching pair of coder methods.
 */
#include "data/IAPPurchasedInfo.h"

#include "engine/base/String.h"
#include "formats/QVCoder.h"

IAPPurchasedInfo* IAPPurchasedInfo::create()
{
    return engine::autoreleased(new IAPPurchasedInfo());
}

void IAPPurchasedInfo::encodeWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    coder->encodeStringForKey(receiptData.get(), "receiptData");
    coder->encodeStringForKey(transactionId.get(), "transactionId");
}

void IAPPurchasedInfo::initWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    // Both fields are replaced, whatever they held before.
    receiptData.reset(coder->decodeStringForKey("receiptData"));
    transactionId.reset(coder->decodeStringForKey("transactionId"));
}
