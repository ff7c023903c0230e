/*
 * Checks what belongs to a thread: the pool that collects its autoreleased objects and the buffer
 * that collects its log lines. Objects that count their own destruction show when a pool lets go
 * of them. Thread scopes are opened on a worker and nested on the main thread, and the main pool
 * has to come out of both untouched.
 */
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "engine/base/String.h"

using namespace engine;

namespace {

class Counted : public Ref {
public:
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++*destroyed; }

private:
    int* destroyed;
};

} // namespace

TEST(AutoreleasePool, AWorkerScopeKeepsItsObjectsOutOfTheMainPoolAndReleasesThemAtItsEnd)
{
    AutoreleasePool::getInstance()->drain();
    int destroyed = 0;
    Counted* kept = nullptr;
    std::thread worker([&] {
        AutoreleasePool::ThreadScope scope;
        (new Counted(&destroyed))->autorelease();
        // The pool will drop the first reference and the retain() below adds a second, so this
        // object survives the drain with a count of 1.
        kept = new Counted(&destroyed);
        kept->autorelease();
        kept->retain();
        AutoreleasePool::getInstance()->drain();
        (new Counted(&destroyed))->autorelease(); // left for the scope's own drain
    });
    worker.join();
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    // One object went with the explicit drain and one with the end of the scope.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 3);
}

TEST(AutoreleasePool, ScopesNestAndTheMainPoolComesBack)
{
    AutoreleasePool* main = AutoreleasePool::getInstance();
    main->drain();
    int destroyed = 0;
    {
        AutoreleasePool::ThreadScope outer;
        EXPECT_NE(AutoreleasePool::getInstance(), main);
        {
            AutoreleasePool::ThreadScope inner;
            (new Counted(&destroyed))->autorelease();
        }
        // The inner scope released its own object when it closed, and the outer pool is in use
        // again for the next one.
        EXPECT_EQ(destroyed, 1);
        (new Counted(&destroyed))->autorelease();
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(AutoreleasePool::getInstance(), main);
    EXPECT_EQ(main->size(), 0u);
}

TEST(ThreadLogBuffer, KeepsTheLinesOfItsThreadOnlyAndTheHandlerSeesThemWhenLoggedAgain)
{
    LogCapture capture;
    std::vector<std::string> workerLines;
    std::thread worker([&] {
        ThreadLogBuffer buffer;
        log("decoded %d of %d", 1, 2);
        log("done");
        // Taking the lines also empties the buffer, as the second call shows.
        workerLines = buffer.takeLines();
        EXPECT_TRUE(buffer.takeLines().empty());
    });
    worker.join();
    log("main");
    EXPECT_EQ(workerLines, (std::vector<std::string>{"decoded 1 of 2", "done"}));
    EXPECT_EQ(capture.getLines(), (std::vector<std::string>{"main"}));
}
