// ZonePin: pins the process's time zone (TZ) while it lives, so calendar answers in a test
// do not depend on the machine; the previous zone comes back when it goes.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class ZonePin {
public:
    explicit ZonePin(const char* zone)
    {
        const char* old = std::getenv("TZ");
        hadZone = old != nullptr;
        if (hadZone)
            previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZonePin()
    {
        if (hadZone)
            setenv("TZ", previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZonePin(const ZonePin&) = delete;
    ZonePin& operator=(const ZonePin&) = delete;

private:
    bool hadZone = false;
    std::string previous;
};
