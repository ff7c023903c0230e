// SandboxStore: the store's purchase service without money. Prices are the catalogue's
// own, in its currency (US dollars); a purchase asks for confirmation in a dialog, then
// succeeds with a fresh transaction id or fails as cancelled, through the same native
// callbacks the Java side uses. One purchase at a time.
//
// As a real store does, it keeps every charged purchase until the game finishes it (once
// the coins are on the game's disk), in "sandbox-purchases.txt" of the data folder, and
// delivers the unfinished ones again when the game starts the store at its next launch.
#pragma once

#include <string>
#include <vector>

class DesktopContext;

class SandboxStore {
public:
    /// The code the game hears when the player cancels (the store's "user cancelled").
    static constexpr int kCancelledCode = 1;
    /// The code of a purchase asked for while another one waits for its answer.
    static constexpr int kBusyCode = 7;
    static constexpr int kBuyButton = 1;
    static constexpr int kCancelButton = 0;

    explicit SandboxStore(DesktopContext& context);

    void registerMethods();
    bool isPurchasing() const { return purchasing; }
    /// "SANDBOX.<microseconds>.<n>": unique across sessions as well, because the save
    /// remembers paid transactions and pays none of them twice.
    std::string freshTransactionId();
    /// The charged purchases the game has not finished, as "productId transactionId".
    std::vector<std::string> unfinishedPurchases() const;

private:
    void answerPrices(const std::vector<std::string>& productIds);
    void purchase(const std::string& productId);
    void charge(const std::string& productId);
    void deliverUnfinished();
    void finish(const std::string& productId, const std::string& transactionId);
    std::string ledgerPath() const;
    void writeLedger(const std::vector<std::string>& purchases) const;

    DesktopContext& context;
    bool purchasing = false;
    unsigned transactions = 0;
};
