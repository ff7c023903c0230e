/*
 * Checks the script reader on its own, without playing anything. Each command line becomes one
 * entry with its action, line number and time from the start, and with the numbers, seconds, text
 * or value that the action uses. Relative and left-out times are worked out while reading, so an
 * entry's time stands by itself. A text with a bad line gives no commands at all, only an error
 * that names the file and the line.
 */
#include "host/script/Script.h"

#include <gtest/gtest.h>

#include <string>

TEST(Script, ReadsTimedLinesOfEveryCommand)
{
    Script script;
    ASSERT_TRUE(script.parse("# a session\n"
                             "at 1.5 tap 420 141\n"
                             "\n"
                             "after 0.5 hold 10 20 2\n"
                             "drag 0 0 100 50   # default duration\n"
                             "at 4 drag 1 2 3 4 1.25\n"
                             "key back\n"
                             "screenshot shots/menu.png\n"
                             "expect scene.class Main Menu Scene\n"
                             "advance 14400\n"
                             "background\n"
                             "foreground\n"
                             "lose-context\n"
                             "wait user.didLoadServerTime true\n"
                             "wait-up-to 2.5 session.dialogButtons.0 Not now\n"
                             "at 9 quit\n",
        "s.txt"))
        << script.getError();
    const auto& c = script.getCommands();
    // The text has 16 lines; the comment line and the empty one make no command.
    ASSERT_EQ(c.size(), 14u);
    EXPECT_EQ(c[0].action, ScriptAction::Tap);
    // Lines count from 1 and include comments and empty lines, so the number is the one an editor
    // shows.
    EXPECT_EQ(c[0].line, 2);
    EXPECT_DOUBLE_EQ(c[0].time, 1.5);
    // Positions go into numbers, while a duration is kept apart in seconds.
    EXPECT_EQ(c[0].numbers, (std::vector<float>{420, 141}));
    EXPECT_EQ(c[1].action, ScriptAction::Hold);
    EXPECT_DOUBLE_EQ(c[1].time, 2.0); // after counts from the line before
    EXPECT_DOUBLE_EQ(c[1].seconds, 2);
    // The hold lasts 2 s, but that does not move the next line: the drag starts at 2.0 along with
    // it, not at 4.0.
    EXPECT_DOUBLE_EQ(c[2].time, 2.0); // a bare line keeps the time
    // A drag may leave its duration out and then gets 0.3, while its four coordinates stay in
    // numbers.
    EXPECT_DOUBLE_EQ(c[2].seconds, 0.3);
    EXPECT_EQ(c[2].numbers.size(), 4u);
    // The fifth value of this drag is its duration.
    EXPECT_DOUBLE_EQ(c[3].seconds, 1.25);
    EXPECT_EQ(c[4].text, "back");
    EXPECT_EQ(c[5].text, "shots/menu.png");
    EXPECT_EQ(c[6].text, "scene.class");
    // The value may hold spaces: the first word after expect is the state name and everything
    // behind it is the value.
    EXPECT_EQ(c[6].value, "Main Menu Scene"); // the rest of the line, comment-free
    EXPECT_DOUBLE_EQ(c[7].seconds, 14400);
    EXPECT_EQ(c[8].action, ScriptAction::Background);
    EXPECT_EQ(c[9].action, ScriptAction::Foreground);
    EXPECT_EQ(c[10].action, ScriptAction::LoseContext);
    EXPECT_EQ(c[11].action, ScriptAction::Wait);
    EXPECT_EQ(c[11].text, "user.didLoadServerTime");
    EXPECT_EQ(c[11].value, "true");
    // 0 can stand for "no limit given" because a written limit of 0 is refused as an error.
    EXPECT_DOUBLE_EQ(c[11].seconds, 0); // the player's default limit
    // wait-up-to gives the same action as wait and differs only in carrying its own limit.
    EXPECT_EQ(c[12].action, ScriptAction::Wait);
    EXPECT_DOUBLE_EQ(c[12].seconds, 2.5);
    EXPECT_EQ(c[12].text, "session.dialogButtons.0");
    EXPECT_EQ(c[12].value, "Not now");
    EXPECT_EQ(c[13].action, ScriptAction::Quit);
    EXPECT_DOUBLE_EQ(c[13].time, 9);
}

TEST(Script, BadLinesNameTheFileAndLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tap 1 2\njump 3", "s.txt:2: unknown command 'jump'"},
        {"tap 1 x", "s.txt:1: 'x' is not a number"},
        {"tap 1", "s.txt:1: wrong number of values for 'tap'"},
        {"tap 1 2 3", "s.txt:1: wrong number of values for 'tap'"},
        {"hold 1 2", "s.txt:1: wrong number of values for 'hold'"},
        {"hold 1 2 -1", "s.txt:1: a duration cannot be negative"},
        {"at 2 tap 1 2\n# comment\nat 1 tap 1 2", "s.txt:3: time 1 is before the previous line's 2"},
        {"at -1 tap 1 2", "s.txt:1: 'at' needs a time in seconds (0 or more)"},
        {"after soon tap 1 2", "s.txt:1: 'after' needs a time in seconds (0 or more)"},
        {"at 3", "s.txt:1: a command must follow the time"},
        {"key home", "s.txt:1: unknown key 'home' (back, menu, a focus key: tab, shift-tab, up, down, left, right, enter, or a play key: 1 to 8, space, b, s)"},
        {"key 9", "s.txt:1: unknown key '9' (back, menu, a focus key: tab, shift-tab, up, down, left, right, enter, or a play key: 1 to 8, space, b, s)"},
        {"down 1", "s.txt:1: wrong number of values for 'down'"},
        {"up 1 2 3", "s.txt:1: wrong number of values for 'up'"},
        {"expect coins", "s.txt:1: expect needs a state name and a value, e.g. 'expect coins 120'"},
        {"wait-up-to 5 coins", "s.txt:1: 'wait-up-to' needs seconds, a state name and a value, e.g. 'wait-up-to 30 "
                               "promotion.iconShown true'"},
        {"wait-up-to soon coins 5", "s.txt:1: 'soon' is not a number of seconds"},
        {"wait-up-to 0 coins 5", "s.txt:1: a wait's limit must be more than 0 seconds"},
        {"screenshot", "s.txt:1: wrong number of values for 'screenshot'"},
        {"advance 1e999", "s.txt:1: '1e999' is not a number of seconds"},
        {"quit now", "s.txt:1: wrong number of values for 'quit'"},
    };
    for (const Case& c : cases) {
        // A new Script for each case, so no error or command is left over from the case before.
        Script script;
        EXPECT_FALSE(script.parse(c.text, "s.txt")) << c.text;
        EXPECT_EQ(script.getError(), c.error) << c.text;
        // Nothing is kept, not even the good "tap 1 2" ahead of the unknown command in the first
        // case, so half a script is never played.
        EXPECT_TRUE(script.getCommands().empty()) << c.text;
    }
}

TEST(Script, AnUnreadableFileIsAnErrorNamingIt)
{
    Script script;
    EXPECT_FALSE(script.load("/nonexistent/session.txt"));
    // No line number here, since the file could not be read at all.
    EXPECT_EQ(script.getError(), "/nonexistent/session.txt: cannot read the script");
}
