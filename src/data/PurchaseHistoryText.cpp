/*
 * Turns the purchase history into JSON pieces that read in order as one text: an opening, the
 * chunks of entries, a closing. piecesFor compares the history's two revision counters with those
 * of its last success, then reuses the text, encodes the new purchases alone or rebuilds
 * everything. The count of encoded purchases is also the position where the next append starts, so
 * it holds only while earlier entries keep their places.
 */
#include "data/PurchaseHistoryText.h"

#include "data/IAPInfo.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"
#include "formats/QVError.h"
#include "formats/QVJSON.h"

namespace {

// A chunk is copied whole when a purchase is appended to it: small enough for a frame.
constexpr size_t kChunkBytes = 64 * 1024;
constexpr const char* kRecordKey = "iapInfo";
constexpr const char* kPurchasesKey = "purchasedProducts";

bool jsonOf(engine::Ref* tree, std::string& text)
{
    quenvale::QVError* error = nullptr;
    engine::String* encoded = quenvale::QVJSON::create()->stringWithObject(tree, &error);
    if (!encoded || error) {
        engine::log("DataSource: the record %s cannot be written as JSON", kRecordKey);
        return false;
    }
    text = encoded->getString();
    return true;
}

// "transactionId":{"CodingClass":...}: one purchase as the purchases' dictionary holds it.
bool entryOf(const engine::Dictionary::Element& element, std::string& entry)
{
    engine::Dictionary* single = engine::Dictionary::create();
    single->setObject(element.value.get(), element.textKey);
    if (!jsonOf(quenvale::QVCoder::getEncodeDictionary(single), entry))
        return false;
    // Strips the outer braces: {"t1":{...}} becomes "t1":{...}, ready to join a longer list.
    entry = entry.substr(1, entry.size() - 2);
    return true;
}

} // namespace

bool PurchaseHistoryText::piecesFor(IAPInfo* history, Pieces& pieces)
{
    const bool appendOnly = valid && layoutRevision == history->getLayoutRevision();
    if (!valid || revision != history->getRevision()) {
        if (!(appendOnly ? appendNewPurchases(history) : rebuild(history))) {
            // A failed run may have counted purchases whose text was never stored, so the next
            // call has to rebuild.
            valid = false;
            return false;
        }
        revision = history->getRevision();
        layoutRevision = history->getLayoutRevision();
        valid = true;
    }
    pieces.push_back(before);
    pieces.insert(pieces.end(), chunks.begin(), chunks.end());
    pieces.push_back(after);
    return true;
}

bool PurchaseHistoryText::rebuild(IAPInfo* history)
{
    chunks.clear();
    encodedPurchases = 0;
    // The record with an empty dictionary of purchases marks where the entries go.
    engine::Dictionary* marker = quenvale::QVCoder::getObjectDictionary(history);
    auto* fields = engine::refCast<engine::Dictionary>(marker->objectForKey("CodingValue"));
    const engine::Dictionary* purchases = history->getPurchasedProducts();
    if (fields && purchases)
        fields->setObject(engine::Dictionary::create(), kPurchasesKey);
    std::string record;
    if (!jsonOf(marker, record))
        return false;
    const std::string head = std::string(",\"") + kRecordKey + "\":";
    if (!purchases) {
        before = std::make_shared<const std::string>(head + record + "}");
        after = std::make_shared<const std::string>();
        return true;
    }
    // The search matches only JSON without spaces around the colon; any other layout ends in
    // false.
    const std::string emptyPurchases = std::string("\"") + kPurchasesKey + "\":{}";
    const size_t at = record.find(emptyPurchases);
    if (at == std::string::npos)
        return false;
    // Index of the empty dictionary's closing brace, 21 past the match of 22 characters: before
    // ends with the opening brace and after starts with the closing one.
    const size_t open = at + emptyPurchases.size() - 1;
    before = std::make_shared<const std::string>(head + record.substr(0, open));
    after = std::make_shared<const std::string>(record.substr(open) + "}");
    return appendNewPurchases(history);
}

bool PurchaseHistoryText::appendNewPurchases(IAPInfo* history)
{
    const engine::Dictionary* purchases = history->getPurchasedProducts();
    // This cannot recurse endlessly: without purchases, rebuild returns before it calls back here.
    if (!purchases)
        return rebuild(history);
    std::string entries;
    auto element = purchases->begin() + static_cast<long>(encodedPurchases);
    for (; element != purchases->end(); ++element) {
        std::string entry;
        if (!entryOf(*element, entry))
            return false;
        // Each entry but the first of the whole history brings its own leading comma, so chunks
        // join without separators.
        if (encodedPurchases++ > 0)
            entries += ',';
        entries += entry;
    }
    append(entries);
    return true;
}

void PurchaseHistoryText::append(const std::string& entries)
{
    if (entries.empty())
        return;
    // The size is checked before adding: a chunk of 65,535 bytes still takes the next entries, and
    // a rebuild puts the whole history into one chunk, however long.
    if (chunks.empty() || chunks.back()->size() >= kChunkBytes) {
        chunks.push_back(std::make_shared<const std::string>(entries));
        return;
    }
    // The writer's thread may be reading the open chunk: it is replaced, never changed.
    chunks.back() = std::make_shared<const std::string>(*chunks.back() + entries);
}
