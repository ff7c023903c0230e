// PromoCheck: a promotion list read as the game reads it (the server's FeaturedGames
// document): for each entry whether the game keeps it and why not (the game's own id,
// installed on the player's phone, only in Chinese), the order the promotion alert goes
// through them, what an install pays, which icon it would fetch, and warnings on entries
// that are written so the game can never show or pay them as meant.
#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "nlohmann/json.hpp"

struct PromoEntry {
    size_t index = 0;
    std::string appId;
    std::string name;
    bool kept = false;
    std::string reason;
};

struct PromoRanked {
    std::string appId;
    std::string name;
    bool isNew = false;
    int appType = 0;
    float points = 0;
    /// What an install pays once the game sees it installed.
    int coins = 0;
    std::string iconUrl;
    std::string iconFile;
    /// With a fetched list: what fetching the icon gave ("" when not fetched).
    std::string iconFetch;
};

class PromoCheck {
public:
    struct Player {
        bool chinese = false;
        std::set<std::string> installed;
    };

    /// Reads a list document; throws ToolFailure when the game would not take it as a list.
    static PromoCheck read(const std::string& source, const std::string& body, const Player& player);

    void writeTable(std::ostream& out) const;
    nlohmann::ordered_json toJson() const;

    std::string source;
    Player player;
    std::vector<PromoEntry> entries;
    std::vector<PromoRanked> ranking;
    std::vector<std::string> warnings;

private:
    void warnAboutEntry(size_t index, const nlohmann::ordered_json& entry);
};
