#include <android/log.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AndroidStandIns.h"
#include "engine/base/Log.h"

namespace {

std::vector<std::string> texts(const std::vector<standin::LogMessage>& messages)
{
    std::vector<std::string> result;
    for (const auto& message : messages)
        result.push_back(message.text);
    return result;
}

} // namespace

TEST(AndroidLogOutput, EachLineGoesToTheSystemLogAsItIs)
{
    standin::takeLogMessages();
    engine::log("%d%% of %s", 100, "coins");
    // Once formatted, the line still holds conversions; used as a format again, it would read
    // arguments that were not passed.
    engine::log("%s", "a line with %s and %n in it");
    const auto messages = standin::takeLogMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].priority, ANDROID_LOG_INFO);
    EXPECT_EQ(messages[0].tag, "jubilora");
    EXPECT_EQ(texts(messages), (std::vector<std::string>{"100% of coins", "a line with %s and %n in it"}))
        << "a line is never a format";
}

TEST(AndroidLogOutput, ALongLineGoesInPiecesCutBetweenCharacters)
{
    standin::takeLogMessages();
    engine::log("%s", std::string(2500, 'a').c_str());
    EXPECT_EQ(texts(standin::takeLogMessages()),
        (std::vector<std::string>{std::string(1000, 'a'), std::string(1000, 'a'), std::string(500, 'a')}));
    // 400 three-byte characters: a piece of 1000 bytes would cut the 334th in two.
    std::string chinese;
    for (int i = 0; i < 400; ++i)
        chinese += "\xe6\x81\x90";
    engine::log("%s", chinese.c_str());
    const auto pieces = texts(standin::takeLogMessages());
    ASSERT_EQ(pieces.size(), 2u);
    // 333 x 3 = 999 bytes is the last character boundary within 1000, which leaves 1200 - 999 =
    // 201 bytes for the second piece.
    EXPECT_EQ(pieces[0].size(), 999u);
    EXPECT_EQ(pieces[0] + pieces[1], chinese);
    engine::log("%s", "");
    EXPECT_EQ(texts(standin::takeLogMessages()), (std::vector<std::string>{""})) << "an empty line is a line";
}
