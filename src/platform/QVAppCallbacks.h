// QVAppCallbacks: the one way up from the platform bridge. What arrives from the Java side
// and must change or read the economy (offer-wall points, the rate buttons, the store's
// answers, the leaderboard's answer, whether adverts were bought off) goes through the
// callbacks the app installs at launch, so the bridge includes nothing above itself.
#pragma once

#include <string>
#include <vector>

#include "platform/QVAdPlatform.h"

namespace quenvale {

class QVAppCallbacks {
public:
    virtual ~QVAppCallbacks() = default;

    virtual void didReceiveWallPoints(int points, QVAdPlatform platform) = 0;
    virtual void didPressRate() = 0;
    virtual void didPressRateLater() = 0;
    virtual bool isStoreUsingSystemUI() = 0;
    /// False when no product has that id.
    virtual bool isConsumableProduct(const std::string& productId) = 0;
    virtual void didUpdatePrices(const std::vector<std::string>& productIds,
        const std::vector<std::string>& prices) = 0;
    virtual void updatePricesFailed(const std::string& message) = 0;
    virtual void didPurchaseProduct(const std::string& productId, const std::string& transactionId) = 0;
    virtual void purchaseFailed(const std::string& productId, const std::string& message, int code) = 0;
    /// The leaderboard took this balance as the player's best.
    virtual void didReportScore(int score) = 0;
    virtual bool adsRemoved() = 0;
    /// The promotion kit loads its featured games.
    virtual void prepareFeaturedGames() = 0;

    /// Installs the app's callbacks (not owned; they must outlive every call; null removes them).
    static void install(QVAppCallbacks* callbacks);
    /// The installed callbacks; null until the app installs them, and then every caller
    /// logs one line and does nothing.
    static QVAppCallbacks* installed(const char* caller);
};

} // namespace quenvale
