// PromotionServer: a loopback HTTP server with the Android list of promoted games, in
// one of several ways an answer can go wrong.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/network/LoopbackHttpServer.h"

// Seven entries for the reader to sort out, one of them a bare string instead of an object. With
// English set and nothing installed, the manager's download test expects com.c, com.a, com.b and
// com.installed from it, in that order, so neither the order nor the number of entries here can
// change without changing that test.
inline constexpr const char* kList = R"({"FeaturedGames": [
    {"AppID": "com.a", "Name": "A", "IsNew": "1", "AppType": "1", "Price": "1"},
    {"AppID": "com.b", "Name": "B", "IsNew": "0", "AppType": "2"},
    {"AppID": "com.quenvale.Jubilora", "Name": "Own", "IsNew": "1", "AppType": "2"},
    "not an entry",
    {"AppID": "com.c", "Name": "C", "IsNew": "1", "AppType": "2"},
    {"AppID": "com.zh", "Name": "Zh", "IsOnlyChinese": "1"},
    {"AppID": "com.installed", "Name": "I"}
]})";

// The route handler runs on the server's side while the test thread sets mode and reads hits,
// which is why both are atomic. http is declared last, so it is destroyed first, while the two
// members its handler reaches through this still exist.
class PromotionServer {
public:
    enum class Mode { List, Error, Garbage, TopLevelArray, NoList, Slow, Hang, Huge, Long };

    PromotionServer()
    {
        http.routes().Get("/FeaturedGames/Featured-Android.txt", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before any sleep, so hits tells how many requests arrived, not how many were
            // answered.
            ++hits;
            switch (mode.load()) {
            case Mode::List: res.set_content(kList, "text/plain"); break;
            case Mode::Error: res.status = 500; res.set_content("down", "text/plain"); break;
            case Mode::Garbage: res.set_content("{\"FeaturedGames\": [", "text/plain"); break;
            case Mode::TopLevelArray: res.set_content("[{\"AppID\": \"com.a\"}]", "text/plain"); break;
            case Mode::NoList: res.set_content("{\"Games\": []}", "text/plain"); break;
            case Mode::Hang:
                // Answers only after the client has given up (its read time-out is shorter).
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                res.set_content(kList, "text/plain");
                break;
            // Blanks after the closing brace are still valid JSON, so the 65536 added spaces
            // change the size of the answer and not its content.
            case Mode::Huge: res.set_content(std::string(kList) + std::string(64 * 1024, ' '), "text/plain"); break;
            case Mode::Long: res.set_content(longList(), "text/plain"); break;
            case Mode::Slow:
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                res.set_content(kList, "text/plain");
                break;
            }
        });
        http.start();
    }
    std::string url() const { return http.url(); }

    /// 250 entries "com.long.0" to "com.long.249"; entries 1 and 2 have prices no number
    /// holds ("nan", "inf").
    static std::string longList()
    {
        // Entry 0 gets no leading comma, each later one does. The prices stand in quotes, so "nan"
        // and "inf" leave the JSON valid and reach the reader as texts.
        std::string list = "{\"FeaturedGames\": [";
        for (int i = 0; i < 250; ++i) {
            const char* price = i == 1 ? "nan" : i == 2 ? "inf" : "1";
            list += std::string(i ? "," : "") + "{\"AppID\": \"com.long." + std::to_string(i) + "\", \"Price\": \""
                + price + "\"}";
        }
        return list + "]}";
    }

    std::atomic<Mode> mode{Mode::List};
    std::atomic<int> hits{0};

private:
    LoopbackHttpServer http;
};

