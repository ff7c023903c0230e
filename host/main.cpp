// jubilora: the game on the Linux desktop. See docs/host.md for the options and scripts.
#include <malloc.h>

#include "host/app/HostOptions.h"
#include "host/app/HostSession.h"

namespace {

// Pictures come and go by the megabyte (decoded atlases, a text page made again). glibc
// raises its threshold for mapping a block after the first such block is freed, and then
// keeps freed pictures in its heaps, one per thread that allocated them: with the threshold
// fixed and two heaps at most, a freed picture goes back to the system.
void keepFreedPicturesFromStaying()
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedPicturesFromStaying();
    HostOptions options;
    int exitCode = 0;
    if (!HostOptionsParser::parse(argc, argv, options, exitCode))
        return exitCode;
    HostSession session(std::move(options));
    return session.run();
}
