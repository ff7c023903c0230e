// PromoLayout: the files a web server, a CDN or an object store serves to the game for
// its promotions: the four list files and the icons they name, under FeaturedGames/ of a
// folder, the same paths and contents the loopback server answers with; each list also
// as LIST.gz, its gzip copy, for servers that send precompressed files.
#pragma once

#include <string>

class PromoLayout {
public:
    /// Writes folder/FeaturedGames/... . baseUrl: where the folder will be served from
    /// ("https://cdn.example.com"), which the lists' icon addresses name; storeHost: the
    /// web host of the store pages. false and one log line when a file cannot be written.
    static bool write(const std::string& folder, const std::string& baseUrl, const std::string& storeHost);
    /// bytes in the gzip format, at the highest level; empty when zlib fails.
    static std::string gzipped(const std::string& bytes);
};
