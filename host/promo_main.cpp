// jubilora_promo: writes the promotion files (the four lists, each with its gzip copy, and
// their icons) for a web server or object store to serve; scripts/promo and scripts/serve
// run it. See docs/serving.md.
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "config/BuildSettings.h"
#include "host/server/PromoLayout.h"

int main(int argc, char** argv)
{
    CLI::App app("Writes the promotion lists and icons under FOLDER/FeaturedGames/", "jubilora_promo");
    std::string folder = JUBILORA_PROMO_FOLDER;
    std::string baseUrl = buildsettings::kPromoServerUrl;
    std::string storeHost = buildsettings::kStoreWebHost;
    app.add_option("folder", folder, "Folder to write FeaturedGames/ into")->capture_default_str();
    app.add_option("--base-url", baseUrl, "Address the folder is served from, named by the lists' icon URLs")
        ->capture_default_str();
    app.add_option("--store-host", storeHost, "Web host of the store pages the games link to")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // "https://cdn.example.com/" and "https://cdn.example.com" name the same folder.
    while (!baseUrl.empty() && baseUrl.back() == '/')
        baseUrl.pop_back();
    if (baseUrl.rfind("http://", 0) != 0 && baseUrl.rfind("https://", 0) != 0) {
        std::cerr << "jubilora_promo: --base-url must begin with http:// or https://, not \"" << baseUrl << "\"\n";
        return 2;
    }
    if (!PromoLayout::write(folder, baseUrl, storeHost))
        return 1;
    std::cout << folder << "/FeaturedGames: lists and icons for " << baseUrl << "\n";
    return 0;
}
