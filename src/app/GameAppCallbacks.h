// GameAppCallbacks: the game's answers to the platform bridge's calls from the Java side:
// each one hands the call to the rule that owns it (the profile, the store, the promotion
// kit). One instance for the process, installed by install() before anything can arrive.
#pragma once

#include "platform/QVAppCallbacks.h"

class GameAppCallbacks : public quenvale::QVAppCallbacks {
public:
    /// Installs the process's one instance; calling it again changes nothing.
    static void install();

    void didReceiveWallPoints(int points, quenvale::QVAdPlatform platform) override;
    void didPressRate() override;
    /// The rate prompt comes 5 plays later than before (at most every 20), counted afresh.
    void didPressRateLater() override;
    bool isStoreUsingSystemUI() override;
    bool isConsumableProduct(const std::string& productId) override;
    /// Pair by pair, up to the shorter list; then reports the prices updated.
    void didUpdatePrices(const std::vector<std::string>& productIds, const std::vector<std::string>& prices) override;
    void updatePricesFailed(const std::string& message) override;
    void didPurchaseProduct(const std::string& productId, const std::string& transactionId) override;
    void purchaseFailed(const std::string& productId, const std::string& message, int code) override;
    /// Records the score as the player's best and saves.
    void didReportScore(int score) override;
    bool adsRemoved() override;
    void prepareFeaturedGames() override;
};
