/*
 * Checks the parser for JNI method descriptors: which type codes become kinds, which strings are
 * refused, and how a parsed signature judges a list of values.
 */
#include "engine/jni/JavaSignature.h"

#include <gtest/gtest.h>

using engine::JavaSignature;
using engine::JavaValue;
using Kind = JavaSignature::Kind;

TEST(JavaSignature, ReadsTheTypesTheBridgeSpeaks)
{
    struct Case {
        const char* descriptor;
        std::vector<Kind> arguments;
        Kind result;
    };
    const Case cases[] = {
        {"()V", {}, Kind::Void},
        {"()Z", {}, Kind::Boolean},
        {"(FF)V", {Kind::Float, Kind::Float}, Kind::Void},
        {"(DLjava/lang/String;)V", {Kind::Double, Kind::String}, Kind::Void},
        {"(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            {Kind::Int, Kind::String, Kind::String, Kind::String, Kind::String}, Kind::Void},
        {"(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
            {Kind::String, Kind::StringArray, Kind::StringArray}, Kind::Void},
        {"(Ljava/lang/String;)Ljava/lang/String;", {Kind::String}, Kind::String},
    };
    for (const Case& c : cases) {
        JavaSignature signature = JavaSignature::parse(c.descriptor);
        ASSERT_TRUE(signature.isValid()) << c.descriptor;
        EXPECT_EQ(signature.getArgumentKinds(), c.arguments) << c.descriptor;
        EXPECT_EQ(signature.getResultKind(), c.result) << c.descriptor;
    }
}

TEST(JavaSignature, RefusesMalformedAndUnsupportedDescriptors)
{
    // Some of these are sound JNI that is not supported, such as the long J or an int array.
    // Others break the grammar: V as an argument, a missing parenthesis, a second result, a class
    // name without its semicolon.
    for (const char* descriptor : {"", "V", "()", "(V)V", "(I", "()VV", "(J)V", "(Ljava/lang/Object;)V",
             "(Ljava/lang/String)V", "()[I"}) {
        EXPECT_FALSE(JavaSignature::parse(descriptor).isValid()) << descriptor;
    }
}

TEST(JavaSignature, MatchesArgumentsOneForOne)
{
    JavaSignature signature = JavaSignature::parse("(Ljava/lang/String;I)Z");
    EXPECT_TRUE(signature.acceptsArguments({std::string("id"), 3}));
    // One value too few, a float for the int, and the right types in the wrong order: nothing is
    // converted or reordered.
    EXPECT_FALSE(signature.acceptsArguments({std::string("id")}));
    EXPECT_FALSE(signature.acceptsArguments({std::string("id"), 3.0f}));
    EXPECT_FALSE(signature.acceptsArguments({3, std::string("id")}));
    EXPECT_TRUE(signature.acceptsResult(JavaValue(true)));
    // An empty value is what a void method returns, so it does not pass for a boolean.
    EXPECT_FALSE(signature.acceptsResult(JavaValue()));
}
