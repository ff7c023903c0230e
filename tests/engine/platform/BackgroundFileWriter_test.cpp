/*
 * Runs the background file writer on a temporary folder and checks what reaches the disk and how
 * the outcomes come back. A request carries a function that makes the contents, which the writer
 * calls on its own thread when it gets to that request. Completions run on the test's thread,
 * during a waiting call or a Scheduler update. The writer is a singleton and the lambdas capture
 * locals by reference, so the tests wait for their writes before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "TemporaryFolder.h"
#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "engine/platform/BackgroundFileWriter.h"

using engine::BackgroundFileWriter;

namespace {

// Holds the writer inside a request until released, so that the next ones queue up.
class Gate {
public:
    // Good for one request only, since a promise can be fulfilled once. The function captures the
    // gate, which must therefore outlive the write.
    BackgroundFileWriter::Contents contents(std::string text)
    {
        return [this, text] {
            // Tells the test that the writer is inside the request, then blocks it there until
            // open() is called.
            entered.set_value();
            opened.get_future().wait();
            return text;
        };
    }
    void waitUntilEntered() { entered.get_future().wait(); }
    void open() { opened.set_value(); }

private:
    std::promise<void> entered;
    std::promise<void> opened;
};

} // namespace

TEST(BackgroundFileWriter, SavesQueuedBehindAWriteAreMergedTheNewestWrittenWholeAndEveryCompletionRuns)
{
    TemporaryFolder folder;
    const std::string path = folder.path + "userdata.bin";
    BackgroundFileWriter* writer = BackgroundFileWriter::getInstance();
    Gate gate;
    std::vector<std::string> made;
    std::vector<std::string> completed;
    // Records a text only when the writer really asks for it, which tells a merged request from a
    // written one.
    auto contents = [&made](std::string text) {
        return [&made, text] {
            made.push_back(text);
            return text;
        };
    };
    auto completion = [&completed](std::string name) {
        return [&completed, name](bool written) { completed.push_back(name + (written ? " written" : " failed")); };
    };

    writer->write(path, gate.contents("first"), "", completion("first"));
    // Without this the first request might still be in the queue and be merged with the later
    // ones.
    gate.waitUntilEntered();
    auto second = writer->write(path, contents("second"), "", completion("second"));
    writer->write(path, contents("third"), "", completion("third"));
    auto fourth = writer->write(path, contents("fourth " + std::string(100000, 'x')), "", completion("fourth"));
    EXPECT_TRUE(completed.empty()) << "nothing is written while the writer is held";
    gate.open();

    // The second request's own contents are never made. Its ticket counts as written because the
    // fourth, for the same path, reached the disk, which the file shows right after.
    EXPECT_TRUE(writer->waitUntilWritten(second)) << "a newer write carries the merged one";
    EXPECT_EQ(folder.read("userdata.bin"), "fourth " + std::string(100000, 'x'));
    EXPECT_TRUE(writer->waitUntilWritten(fourth));
    // The first text is absent because the gate does not record; the second and third were never
    // made.
    EXPECT_EQ(made, std::vector<std::string>{"fourth " + std::string(100000, 'x')});
    // A grant waiting on a merged save must still hear that its coins reached the disk.
    EXPECT_EQ(completed,
        (std::vector<std::string>{"first written", "second written", "third written", "fourth written"}));
}

TEST(BackgroundFileWriter, AFailedWriteIsReportedOnTheMainThreadAndLeavesTheFile)
{
    TemporaryFolder folder;
    BackgroundFileWriter* writer = BackgroundFileWriter::getInstance();
    engine::LogCapture log;
    std::thread::id completedOn;
    // Starts as true, so the check below also fails if the completion never runs.
    bool outcome = true;
    // The folder "missing" was not created, so the file cannot be opened. The wait then returns
    // false and has run the completion on this thread.
    auto ticket = writer->write(folder.path + "missing/userdata.bin", [] { return std::string("lost"); }, "",
        [&](bool written) {
            completedOn = std::this_thread::get_id();
            outcome = written;
        });
    EXPECT_FALSE(writer->waitUntilWritten(ticket));
    EXPECT_FALSE(outcome);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    ASSERT_EQ(log.getLines().size(), 1u);
    EXPECT_NE(log.getLines()[0].find("missing/userdata.bin"), std::string::npos) << log.getLines()[0];
    EXPECT_FALSE(writer->waitUntilWritten(BackgroundFileWriter::Ticket())) << "no request, nothing written";
}

TEST(BackgroundFileWriter, OutcomesComeBackThroughTheSchedulersNextUpdate)
{
    TemporaryFolder folder;
    BackgroundFileWriter* writer = BackgroundFileWriter::getInstance();
    // The loop ends as soon as this turns true, or after 5000 frames of at least a millisecond
    // each, so a lost completion fails the test instead of hanging it.
    std::atomic<bool> completed{false};
    std::thread::id completedOn;
    writer->write(folder.path + "a.bin", [] { return std::string("a"); }, "", [&](bool written) {
        completedOn = std::this_thread::get_id();
        completed = written;
    });
    // Frames go by until the write has ended; no waiting call delivers it here.
    for (int frame = 0; frame < 5000 && !completed; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Scheduler::getInstance()->update(1 / 60.f);
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(folder.read("a.bin"), "a");
}

TEST(BackgroundFileWriter, WaitingForAllCoversEveryPathAndKeepsBackups)
{
    TemporaryFolder folder;
    BackgroundFileWriter* writer = BackgroundFileWriter::getInstance();
    auto writeBoth = [&](int version) {
        for (const char* name : {"a.bin", "b.bin"}) {
            // Built here and copied into the lambda, because the writer may call it after
            // writeBoth() has returned.
            std::string text = std::string(name) + " " + std::to_string(version);
            writer->write(folder.path + name, [text] { return text; }, folder.path + name + ".bak");
        }
    };
    writeBoth(0);
    // Puts version 0 of both files on the disk first, so that the later writes have something to
    // back up.
    writer->waitForAll();
    writeBoth(1);
    writeBoth(2);
    // Versions 1 and 2 may still be queued for either path, so this has to wait for both paths,
    // not just the latest request.
    writer->waitForAll();
    EXPECT_EQ(folder.read("a.bin"), "a.bin 2");
    EXPECT_EQ(folder.read("b.bin"), "b.bin 2");
    // Merging may skip the middle version; the backup is whichever was replaced last.
    for (const char* name : {"a.bin", "b.bin"}) {
        // If version 1 was merged into 2, the file replaced last was version 0; if it was written
        // separately, it was version 1.
        const std::string backup = folder.read(std::string(name) + ".bak");
        EXPECT_TRUE(backup == std::string(name) + " 0" || backup == std::string(name) + " 1") << backup;
    }
}

TEST(BackgroundFileWriter, AWriteTheGuardRefusesFailsAndLeavesTheFile)
{
    TemporaryFolder folder;
    const std::string path = folder.path + "userdata.bin";
    folder.write("userdata.bin", "old");
    BackgroundFileWriter* writer = BackgroundFileWriter::getInstance();
    // The guard is asked before the file is touched, and the reason it fills in must turn up in
    // the log.
    writer->setWriteGuard([](const std::string&, std::string& error) {
        error = "not the locked folder";
        return false;
    });
    engine::LogCapture log;
    auto refused = writer->write(path, [] { return std::string("new"); });
    EXPECT_FALSE(writer->waitUntilWritten(refused));
    // The guard belongs to the shared writer and would refuse the writes of later tests as well.
    writer->setWriteGuard(nullptr);
    EXPECT_EQ(folder.read("userdata.bin"), "old");
    EXPECT_TRUE(log.contains("not the locked folder"));
    // The same write now succeeds, so the guard alone caused the refusal.
    EXPECT_TRUE(writer->waitUntilWritten(writer->write(path, [] { return std::string("new"); })));
    EXPECT_EQ(folder.read("userdata.bin"), "new");
}
