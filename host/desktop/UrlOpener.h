// UrlOpener: opens web links with the desktop's opener (xdg-open), and nothing else: only
// http and https addresses, passed as one argument to a program started without a shell.
// A headless session, or one with launching off, only records and logs what it would open.
#pragma once

#include <string>
#include <vector>

class UrlOpener {
public:
    explicit UrlOpener(bool launch) : launching(launch) {}

    /// false (logged) for anything but a well-formed http or https address.
    bool open(const std::string& url);
    static bool isWebAddress(const std::string& url);

    /// Every address accepted, in order.
    const std::vector<std::string>& getOpened() const { return opened; }

private:
    void launch(const std::string& url);

    bool launching;
    std::vector<std::string> opened;
};
