// The JSON texts the benchmarks run on, shaped like what the game really reads: the
// plain form of the save file (records as object markers) and the promotion server's
// list of featured games.
#pragma once

#include <string>

namespace benchdocs {

// Wraps fields in the object marker for one record. The text is pasted in without escaping, so the
// caller passes finished JSON members, comma-separated and without outer braces; an empty string
// gives an empty CodingValue object.
inline std::string marker(const std::string& fields)
{
    return "{\"CodingClass\":\"QVCoder\",\"CodingValue\":{" + fields + "}}";
}

// Gives one member of purchasedProducts, key included, so it is valid JSON only inside an object.
// For index 2 it yields coins 3000, price 2.990000, a purchaseDate of 1700100002.250000 and
// removeAds false.
inline std::string product(int index)
{
    // The long long base is too big for 32 bits. The step keeps ids distinct: index 1 gives
    // 1000000400007919. The same id is the key and the transactionIdentifier.
    std::string id = std::to_string(1000000400000000LL + index * 7919);
    return "\"" + id + "\":" +
           marker("\"productIdentifier\":\"com.quenvale.jubilora.coins" + std::to_string(index) +
                  "\",\"transactionIdentifier\":\"" + id +
                  "\",\"coins\":" + std::to_string(1000 * (index + 1)) +
                  ",\"price\":" + std::to_string(index) + ".990000" +
                  ",\"localizedPrice\":\"\xc2\xa5" + std::to_string(6 * (index + 1)) +
                  ".00\",\"purchaseDate\":1700" + std::to_string(100000 + index) +
                  ".250000,\"removeAds\":" + (index % 2 ? "true" : "false"));
}

/// About 3 KB: the four records of the save file.
inline std::string saveDocument()
{
    // These are bare members for marker() to wrap. Times carry six decimals and counts none, so a
    // parser meets both integers and fractions.
    std::string gameUser =
        "\"CoinsCount\":123456,\"DiscountType\":0,\"StoreDiscountTime\":1700003600.000000,"
        "\"PlayTimes\":4821,\"LastGetCoinTime\":1700012345.000000,\"LastCheatTime\":0.000000,"
        "\"RankRecordCoinsCount\":250000,\"RateModify\":7,\"Saved\":true,\"TotalBonus\":998877,"
        "\"TotalBet\":1234567,\"LastDailyRewardTime\":1700000000.500000,\"DailyRewardStep\":3,"
        "\"megaWinRateAlertNum\":2,\"lastMegaWinRateTime\":1699990000.000000,\"Recharged\":true,"
        "\"VideoAvailableCount\":10,\"LastVideoRewardTime\":1700020000.750000";
    std::string appInfo =
        "\"launchTimes\":57,\"firstLaunchTime\":1690000000.000000,\"lastLaunchTime\":1700020000.000000,"
        "\"version\":\"1.4.2\",\"rated\":false,\"rateRewarded\":false,\"tutorialShown\":true,"
        "\"adsRemoved\":false,\"installID\":\"6f1c2a9e-3b7d-4e55-9a10-c0ffee123456\"";
    std::string appSetting =
        "\"musicOn\":true,\"soundOn\":true,\"notificationOn\":true,\"language\":1,"
        "\"musicVolume\":0.800000,\"effectVolume\":1.000000";
    std::string products;
    // The comma goes before each product but the first, so no trailing comma breaks the JSON.
    for (int i = 0; i < 9; ++i)
        products += (i ? "," : "") + product(i);
    // The products sit one level deeper than the other records' fields: a plain object keyed by
    // id, inside iapInfo's marker.
    return "{\"appInfo\":" + marker(appInfo) + ",\"appSetting\":" + marker(appSetting) +
           ",\"gameUser\":" + marker(gameUser) + ",\"iapInfo\":" +
           marker("\"purchasedProducts\":{" + products + "}") + "}";
}

// Gives one complete list element without a separator; the caller adds the commas. Numbers and
// flags are written as JSON strings. Index 7, for instance, gives IconVersion "3", Price "7.5",
// AppType "2" and IsNew "1".
inline std::string featuredGame(int index)
{
    std::string n = std::to_string(index);
    return "{\"AppID\":\"com.quenvale.game" + n + "\",\"BundleID\":\"com.quenvale.game" + n +
           "\",\"Name\":\"Quenvale Game " + n + " - Fruit Party\",\"NameZh\":\"\xe6\xb0\xb4\xe6\x9e\x9c\xe6\xb4\xbe\xe5\xaf\xb9 " + n +
           "\",\"IconVersion\":\"" + std::to_string(index % 5 + 1) +
           "\",\"IconUrl\":\"http://promo.quenvale.com/icons/game" + n +
           ".png\",\"AppUrl\":\"https://play.google.com/store/apps/details?id=com.quenvale.game" + n +
           "\",\"Price\":\"" + std::to_string(index % 12) + ".5\",\"UrlScheme\":\"quenvalegame" + n +
           "://\",\"PublisherID\":\"pub-" + std::to_string(70000 + index) +
           "\",\"AppType\":\"" + std::to_string(index % 3 + 1) + "\",\"IsNew\":\"" +
           std::to_string(index % 2) + "\",\"IsOnlyChinese\":\"0\"}";
}

/// About 100 KB: the featured-games list of the promotion server.
inline std::string promotionDocument()
{
    std::string list;
    // The list is cut by length, not by a count of games. The size is tested before each append,
    // so the loop ends with the first game that brings the list to 102000 bytes or more; longer
    // entries mean fewer games.
    for (int i = 0; list.size() < 100 * 1024 - 400; ++i)
        list += (i ? "," : "") + featuredGame(i);
    return "{\"FeaturedGames\":[" + list + "],\"Version\":\"3\"}";
}

/// 0: the save document; 1: the promotion list. Made once.
inline const std::string& documentFor(int which)
{
    // The first call builds both texts, whichever one is asked for, so callers fetch their text
    // before the timed loop. The statics live until the program ends, which lets callers keep the
    // returned reference.
    static const std::string save = saveDocument();
    static const std::string promotion = promotionDocument();
    return which == 0 ? save : promotion;
}

} // namespace benchdocs
