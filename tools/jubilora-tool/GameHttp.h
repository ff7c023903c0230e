// GameHttp: one GET through the game's own HTTP client, with the client's limits (its
// connection and transfer time-outs and its cap on an answer's size), waited for by
// running the scheduler as the game's frame loop would.
#pragma once

#include <string>
#include <vector>

class GameHttp {
public:
    struct Answer {
        bool succeeded = false;
        long status = 0;
        std::vector<char> body;
        /// The client's error text when the request failed.
        std::string error;
    };

    static Answer get(const std::string& url);
};
