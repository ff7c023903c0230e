// jubilora: the game on the Linux desktop. See docs/host.md for the options and scripts.
#include "host/app/HostOptions.h"
#include "host/app/HostSession.h"

int main(int argc, char** argv)
{
    HostOptions options;
    int exitCode = 0;
    if (!HostOptionsParser::parse(argc, argv, options, exitCode))
        return exitCode;
    HostSession session(std::move(options));
    return session.run();
}
