// The tests' loopback server itself: whatever moment it is dropped at, it stops.
#include "LoopbackHttpServer.h"

#include <gtest/gtest.h>

TEST(LoopbackHttpServer, ADroppedServerStopsEvenBeforeItsThreadListens)
{
    // Dropped straight after start(), the stop used to come before the listening loop and
    // the destructor waited on accept() for ever; a few hundred tries met that every time.
    for (int round = 0; round < 500; ++round) {
        LoopbackHttpServer server;
        server.start();
        ASSERT_GT(server.url().size(), std::string("http://127.0.0.1:").size());
    }
}
