/*
 * Plays small scripts into a recording target and compares the list of calls that arrive. A test
 * hands runUntil the game time of one frame at a time, and the player then sends the commands due
 * by that time; the times are chosen to act as steady, slow or held frames. Commands that can
 * fail, such as expect, wait and screenshot, add a text to getFailures() and the script goes on.
 */
#include "host/script/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Records what the script asked for, one text per call.
class Recorder : public ScriptTarget {
public:
    void touch(ScriptTouchPhase phase, float x, float y) override
    {
        // Indexed by the value of the phase, so the order must be that of ScriptTouchPhase.
        const char* names[] = {"began", "moved", "ended", "cancelled"};
        char text[64];
        // Rounds to whole numbers, so small float errors in a drag's steps do not reach the
        // compared texts.
        std::snprintf(text, sizeof text, "%s %.0f,%.0f", names[int(phase)], x, y);
        calls.push_back(text);
    }
    void key(const std::string& name) override { calls.push_back("key " + name); }
    bool screenshot(const std::string& path) override
    {
        calls.push_back("screenshot " + path);
        // One chosen name fails, which lets a script try the case of a screenshot that cannot be
        // written.
        return path != "unwritable.png";
    }
    // Hands out the document as it is now and records nothing, so a test can change the state
    // between two frames without extra entries in calls.
    nlohmann::json state() override { return document; }
    void advanceClock(double seconds) override { calls.push_back("advance " + std::to_string(int(seconds))); }
    void background() override { calls.push_back("background"); }
    void foreground() override { calls.push_back("foreground"); }
    void minimiseWindow(bool minimised) override { calls.push_back(minimised ? "minimise" : "restore"); }
    bool loseContext() override
    {
        calls.push_back("lose-context");
        return contextComesBack;
    }
    void quit() override { calls.push_back("quit"); }

    // Returns the calls made since the last take() and leaves the list empty, so each check sees
    // only the frames just run.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    nlohmann::json document;
    bool contextComesBack = true;
};

// Uses EXPECT because ASSERT returns without a value and cannot be used in a function that returns
// one. The name play.txt is what the failure texts begin with.
Script parsed(const std::string& text)
{
    Script script;
    EXPECT_TRUE(script.parse(text, "play.txt")) << script.getError();
    return script;
}

using Calls = std::vector<std::string>;

} // namespace

TEST(ScriptPlayer, CommandsWaitForTheirTime)
{
    Recorder target;
    // The due times are 0.5 for the key, 0.5 for advance, which has no time of its own, 1 for
    // background, and 1 + 0.25 = 1.25 for quit.
    Script script = parsed("at 0.5 key back\nadvance 14400\nat 1 background\nafter 0.25 quit");
    ScriptPlayer player(script, target);
    player.runUntil(0.49);
    EXPECT_TRUE(target.take().empty());
    // Frame times are sums of 1/60 and land a hair below the due time.
    player.runUntil(30 * (1.0 / 60) - 1e-9);
    // The parentheses around Calls keep the commas inside its braces from dividing the macro's
    // arguments.
    EXPECT_EQ(target.take(), (Calls{"key back", "advance 14400"}));
    player.runUntil(1.2);
    EXPECT_EQ(target.take(), (Calls{"background"}));
    // The quit is not due until 1.25, so the script is still running at 1.2.
    EXPECT_FALSE(player.isFinished());
    player.runUntil(1.25);
    EXPECT_EQ(target.take(), (Calls{"quit"}));
    EXPECT_TRUE(player.isFinished());
}

TEST(ScriptPlayer, EachEventOfAGestureLandsInItsOwnFrame)
{
    Recorder target;
    // The hold has no time of its own and so starts at 1 along with the tap. Its 0.5 s end at 1.5,
    // which lies before the one frame at 2.
    Script script = parsed("at 1 tap 10 20\nhold 30 40 0.5");
    ScriptPlayer player(script, target);
    // One slow frame covers the whole tap and hold: still one event per gesture per frame.
    player.runUntil(2);
    EXPECT_EQ(target.take(), (Calls{"began 10,20", "began 30,40"}));
    // The same time again: the ends were already due, and only the rule of one event per gesture
    // and frame had kept them back.
    player.runUntil(2);
    EXPECT_EQ(target.take(), (Calls{"ended 10,20", "ended 30,40"}));
    EXPECT_TRUE(player.isFinished());

    // On a steady 1/60 s step the tap lifts after ScriptPlayer::kTapSeconds.
    Recorder steady;
    Script tap = parsed("tap 5 5");
    ScriptPlayer tapping(tap, steady);
    int frame = 0;
    // The limit of 60 frames ends the loop even if the tap never finishes. The counter is raised
    // once more after the last run, so an end in frame 3 leaves it at 4.
    for (; !tapping.isFinished() && frame < 60; ++frame)
        tapping.runUntil(frame / 60.0);
    EXPECT_EQ(steady.calls, (Calls{"began 5,5", "ended 5,5"}));
    EXPECT_EQ(frame, 4); // began at frame 0, ended at frame 3 (0.05 s)
}

TEST(ScriptPlayer, RecordedFingerEventsGoOutAtTheirTimeAllInTheFrameTheyWereRecordedIn)
{
    // A quick click can go down and up within one frame: both come back in that frame.
    Recorder target;
    // Two events are due at 0.5 and four at 0.55. Unlike tap and hold, the separate down, move, up
    // and cancel lines are not spread over frames, and the key keeps its place behind them.
    Script script = parsed("at 0.5 down 10 20\nup 10 20\nat 0.55 down 5 6\nmove 7 8\ncancel 7 8\nkey 3");
    ScriptPlayer player(script, target);
    player.runUntil(0.49);
    EXPECT_TRUE(target.take().empty());
    player.runUntil(0.5);
    EXPECT_EQ(target.take(), (Calls{"began 10,20", "ended 10,20"}));
    player.runUntil(0.55);
    EXPECT_EQ(target.take(), (Calls{"began 5,6", "moved 7,8", "cancelled 7,8", "key 3"}));
    EXPECT_TRUE(player.isFinished());
}

TEST(ScriptPlayer, DragMovesInStepsToItsEnd)
{
    Recorder target;
    // The 0.05 s are three frames of 1/60 s, so each frame covers a third of the way: 60 / 3 = 20
    // across and 30 / 3 = 10 down. The last move reaches the end point before the finger lifts.
    Script script = parsed("drag 0 0 60 30 0.05");
    ScriptPlayer player(script, target);
    for (int frame = 0; frame <= 5; ++frame)
        player.runUntil(frame / 60.0);
    EXPECT_EQ(target.calls, (Calls{"began 0,0", "moved 20,10", "moved 40,20", "moved 60,30", "ended 60,30"}));
}

TEST(ScriptPlayer, ExpectationsCompareTheStateAndReportTheirLine)
{
    Recorder target;
    // A dotted name walks down this document: a word picks a member of an object, and a number
    // picks an array entry counted from 0, so scene.children.1 is "B" and scene.children.2 does
    // not exist.
    target.document = {{"coins", 120}, {"timers", {{"freeCoinsIn", 14399.5}, {"canCollectFreeCoins", false}}},
        {"scene", {{"class", "MainMenuLayer"}, {"children", {"A", "B"}}}}};
    Script script = parsed("expect coins 120\n"
                           "expect timers.freeCoinsIn 14399.5\n"
                           "expect timers.canCollectFreeCoins false\n"
                           "expect scene.class MainMenuLayer\n"
                           "expect scene.children.1 B\n"
                           "expect coins 100\n"
                           "expect coins many\n"
                           "expect scene.children.2 C\n"
                           "expect bets.1 5\n"
                           "screenshot unwritable.png\n"
                           "lose-context\n");
    target.contextComesBack = false;
    ScriptPlayer player(script, target);
    // Every line is due at 0, so one call runs them all; a failed line does not stop those after
    // it.
    player.runUntil(0);
    EXPECT_EQ(player.getFailures(), (Calls{
        "play.txt:6: expect coins 100: the state has 120",
        "play.txt:7: expect coins many: the state has 120",
        "play.txt:8: expect scene.children.2 C: the state has no scene.children.2",
        "play.txt:9: expect bets.1 5: the state has no bets.1",
        "play.txt:10: could not write the screenshot unwritable.png",
        "play.txt:11: could not make a new GL context",
    }));
}

TEST(ScriptPlayer, AWaitHoldsTheScriptUntilTheStateComesOrItsRealTimeRunsOut)
{
    Recorder target;
    target.document = {{"user", {{"didLoadServerTime", false}}}};
    // Stands for the real clock and moves only when the test moves it, so the limits are tested
    // without waiting.
    double realSeconds = 0;
    Script script = parsed("at 0.5 wait user.didLoadServerTime true\n"
                           "key back\n"
                           "at 1 wait user.didLoadServerTime false\n"
                           "key menu\n"
                           "wait-up-to 1.5 coins 7\n"
                           "key back\n");
    ScriptPlayer player(script, target);
    player.setRealClock([&] { return realSeconds; });
    player.runUntil(0.4);
    EXPECT_FALSE(player.isHolding());
    // Held however much game time would pass, until the state has the value.
    for (double gameTime : {0.5, 0.6, 5.0}) {
        // Later game times do not let the key through. The three rounds use up 3 real seconds,
        // which is less than the limit.
        player.runUntil(gameTime);
        EXPECT_TRUE(player.isHolding()) << gameTime;
        EXPECT_TRUE(target.take().empty());
        realSeconds += 1;
    }
    target.document["user"]["didLoadServerTime"] = true;
    // Back at 0.5, so only the key is due; at 5.0 the second wait would have been due in the same
    // call.
    player.runUntil(0.5);
    EXPECT_FALSE(player.isHolding());
    EXPECT_EQ(target.take(), (Calls{"key back"}));
    EXPECT_TRUE(player.getFailures().empty());

    // The second never comes: after its real-time limit it fails and the script goes on.
    player.runUntil(1);
    EXPECT_TRUE(player.isHolding());
    // Half a second short of the limit, so it still holds; the full second added next takes it to
    // half a second past.
    realSeconds += ScriptPlayer::kWaitSeconds - 0.5;
    player.runUntil(1);
    EXPECT_TRUE(player.isHolding());
    realSeconds += 1;
    player.runUntil(1);
    EXPECT_EQ(target.take(), (Calls{"key menu"}));
    EXPECT_EQ(player.getFailures(),
        (Calls{"play.txt:3: wait user.didLoadServerTime false: the state has true after 10 s"}));
    EXPECT_TRUE(player.isHolding()) << "the next wait, due at once, holds from now";

    // A line's own limit replaces the default.
    realSeconds += 1;
    // One second into the third wait, below its 1.5; the next second brings it to 2 and ends it.
    player.runUntil(1);
    EXPECT_TRUE(player.isHolding());
    realSeconds += 1;
    player.runUntil(1);
    EXPECT_EQ(target.take(), (Calls{"key back"}));
    EXPECT_EQ(player.getFailures().back(), "play.txt:5: wait coins 7: the state has no coins after 1.5 s");
    EXPECT_TRUE(player.isFinished());
}
