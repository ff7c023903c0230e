// PromotionCatalog: the sample games the embedded server promotes, as the promotion
// list document and the icons it names. Every value of a list entry is a JSON string,
// as the game reads them.
#pragma once

#include <cstdint>
#include <string>

struct SampleGame {
    const char* appId;
    const char* nameEn;
    const char* nameZh;
    const char* price;
    int appType;
    bool isNew;
    bool onlyChinese;
    uint32_t colour;
};

class PromotionCatalog {
public:
    static constexpr int kIconSize = 96;
    static constexpr int kIconVersion = 1;

    /// The list document; icons live under baseUrl, store pages on storeHost.
    static std::string listDocument(const std::string& baseUrl, const std::string& storeHost);
    /// The path of a game's icon on the server: "/FeaturedGames/icons/APPID_VERSION.png".
    static std::string iconPath(const SampleGame& game);
    /// The icon of the game whose iconPath is path; empty when none is.
    static std::string iconAt(const std::string& path);

    static const SampleGame* begin();
    static const SampleGame* end();
};
