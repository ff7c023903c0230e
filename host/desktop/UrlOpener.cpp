#include "host/desktop/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "engine/base/Log.h"

bool UrlOpener::isWebAddress(const std::string& url)
{
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    if (url.size() <= hostStart || url[hostStart] == '/')
        return false;
    // Spaces and control characters have no place in an address and would only confuse
    // the opener; a leading '-' cannot occur after the scheme.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f)
            return false;
    return true;
}

bool UrlOpener::open(const std::string& url)
{
    if (!isWebAddress(url)) {
        engine::log("Not opening '%s': only http and https links are opened", url.c_str());
        return false;
    }
    opened.push_back(url);
    if (!launching) {
        engine::log("Would open %s", url.c_str());
        return true;
    }
    launch(url);
    return true;
}

void UrlOpener::launch(const std::string& url)
{
    // Two forks: the opener's process belongs to init, so the game never has to reap it.
    pid_t child = fork();
    if (child < 0) {
        engine::log("Cannot open %s: fork failed", url.c_str());
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            setsid();
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            execvp("xdg-open", argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    engine::log("Opening %s", url.c_str());
}
