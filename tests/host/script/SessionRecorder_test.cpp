#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/script/Script.h"
#include "host/script/SessionRecorder.h"

namespace {

std::string contents(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(SessionRecorder, EachLineIsInTheFileAsItHappensAndTheWholeReadsBackAsAScript)
{
    // A name of this process's own: another suite on the machine may run the same test.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("jubilora-recorder-test-" + std::to_string(::getpid()) + ".txt"))
            .string();
    SessionRecorder recorder;
    ASSERT_TRUE(recorder.open(path, "--seed 1"));
    EXPECT_NE(contents(path).find("--seed 1"), std::string::npos) << "the replay's options, at once";
    // What another process (or the player after a kill) reads while the session goes on.
    recorder.touch(1.5, ScriptTouchPhase::Began, 240, 100);
    EXPECT_NE(contents(path).find("at 1.500000 down 240 100\n"), std::string::npos);
    recorder.background(2);
    recorder.foreground(3.25);
    recorder.key(3.5, "space");
    const std::string sofar = contents(path);
    for (const char* line : {"at 2.000000 background\n", "at 3.250000 foreground\n", "at 3.500000 key space\n"})
        EXPECT_NE(sofar.find(line), std::string::npos) << line;
    ASSERT_TRUE(recorder.finish(4));
    Script script;
    ASSERT_TRUE(script.load(path)) << script.getError();
    EXPECT_EQ(script.getCommands().size(), 5u) << "four events and the quit";
    std::filesystem::remove(path);
}
