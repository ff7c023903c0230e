// PurchaseHistoryText: the purchase history's part of the save file's JSON, kept between
// saves in pieces that the writer's thread joins. A purchase added after the others is
// encoded alone and appended, so the frame of a purchase costs the same at 30,000 earlier
// purchases as at none; any other change (a removal, a replacement, a reload) encodes the
// history again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IAPInfo;

class PurchaseHistoryText {
public:
    using Pieces = std::vector<std::shared_ptr<const std::string>>;

    /// The pieces of ',"iapInfo":{...}}' (the file's last entry and its closing brace) for
    /// history as it is now; false when it cannot be written as JSON.
    bool piecesFor(IAPInfo* history, Pieces& pieces);

private:
    bool rebuild(IAPInfo* history);
    bool appendNewPurchases(IAPInfo* history);
    void append(const std::string& entries);

    // What comes before the first purchase's entry and after the last; the entries, in
    // chunks of about kChunkBytes, all but the last sealed.
    std::shared_ptr<const std::string> before;
    std::shared_ptr<const std::string> after;
    std::vector<std::shared_ptr<const std::string>> chunks;
    size_t encodedPurchases = 0;
    bool valid = false;
    uint64_t revision = 0;
    uint64_t layoutRevision = 0;
};
