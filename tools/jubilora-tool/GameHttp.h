// GameHttp: one GET through the game's own HTTP client, with its cap on an answer's size
// and the given time-out for the connection and for the whole transfer, waited for by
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

    /// The answer within timeoutSeconds (at least 1) for the connection and as many for the
    /// whole transfer.
    static Answer get(const std::string& url, int timeoutSeconds);
};
