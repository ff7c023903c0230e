/*
 * Keeps purchased products in a dictionary keyed by transaction id, so that a purchase already
 * rewarded can be recognised. Adding, removing and looking up take the key from one helper, and a
 * product without a transaction id object is neither stored nor found. Loading, adding and
 * removing raise revision; layoutRevision stays put when an add only puts a new id into an
 * existing dictionary.
 */
#include "data/IAPInfo.h"

#include "data/IAPProduct.h"
#include "data/IAPPurchasedInfo.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"

namespace {
// The transaction id of a product that names one, else null.
engine::String* transactionIdOf(IAPProduct* product)
{
    if (!product || !product->getPurchasedInfo())
        return nullptr;
    return product->getPurchasedInfo()->getTransactionId();
}
} // namespace

IAPInfo* IAPInfo::create()
{
    return engine::autoreleased(new IAPInfo());
}

void IAPInfo::encodeWithCoder(quenvale::QVCoder* coder)
{
    if (coder)
        coder->encodeDictionaryForKey(purchasedProducts.get(), "purchasedProducts");
}

void IAPInfo::initWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    engine::Dictionary* stored = coder->decodeDictionaryForKey("purchasedProducts");
    // With nothing stored, the current products and both counters stay as they are.
    if (!stored)
        return;
    engine::Dictionary* products = engine::Dictionary::create();
    products->reserve(stored->count());
    for (const auto& element : *stored) {
        auto* productCoder = engine::refCast<quenvale::QVCoder>(element.value.get());
        // The key type belongs to the whole dictionary: if it is not Text, every entry is skipped
        // and the loaded set is empty.
        if (stored->getKeyType() != engine::Dictionary::KeyType::Text || !productCoder)
            continue;
        IAPProduct* product = IAPProduct::create();
        product->initWithCoder(productCoder);
        products->setObject(product, element.textKey);
    }
    purchasedProducts.reset(products);
    ++revision;
    ++layoutRevision;
}

void IAPInfo::addPurchasedProduct(IAPProduct* product)
{
    engine::String* transactionId = transactionIdOf(product);
    if (!transactionId)
        return;
    if (!purchasedProducts) {
        purchasedProducts.reset(engine::Dictionary::create());
        ++layoutRevision;
    }
    // Checked before setObject, after which every id would look present. With A stored, adding B
    // raises revision alone; adding A again raises both counters.
    if (purchasedProducts->objectForKey(transactionId->getString()))
        ++layoutRevision; // replaced in place
    purchasedProducts->setObject(product, transactionId->getString());
    ++revision;
}

void IAPInfo::removePurchasedProduct(IAPProduct* product)
{
    engine::String* transactionId = transactionIdOf(product);
    if (transactionId && purchasedProducts) {
        purchasedProducts->removeObjectForKey(transactionId->getString());
        // Both counters rise even if the id was not in the dictionary.
        ++revision;
        ++layoutRevision;
    }
}

bool IAPInfo::isAlreadyGivenReward(IAPProduct* product) const
{
    engine::String* transactionId = transactionIdOf(product);
    // A purchase without an id cannot be told from another one: it is always paid.
    if (transactionId && transactionId->getString().empty())
        return false;
    return transactionId && purchasedProducts
        && purchasedProducts->objectForKey(transactionId->getString()) != nullptr;
}
