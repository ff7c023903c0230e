/*
 * Checks that static Java calls carry arguments and results across, and that a call which cannot
 * be made ends in a neutral result and a log line. Handlers registered with the in-process Java
 * side play the Java methods; JavaCall finds them by class, name and signature, and values pass
 * both ways as JavaValue.
 */
#include "engine/jni/JavaCall.h"

#include <gtest/gtest.h>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/jni/inprocess/InProcessJava.h"

using engine::InProcessJava;
using engine::JavaCall;
using engine::JavaValue;

namespace {

constexpr const char* kClass = "com/example/Helper";

class JavaCallTest : public ::testing::Test {
protected:
    // The registry is shared, and handlers capture locals of a test body by reference, so none may
    // stay registered once that body has returned.
    void TearDown() override { InProcessJava::getInstance()->unregisterAll(); }

    InProcessJava& java = *InProcessJava::getInstance();
};

} // namespace

TEST_F(JavaCallTest, PassesArgumentsAndResultsThroughTheStandIn)
{
    std::vector<JavaValue> seen;
    java.registerMethod(kClass, "event", "(Ljava/lang/String;Ljava/lang/String;I)V",
        [&](const std::vector<JavaValue>& arguments) {
            seen = arguments;
            return JavaValue();
        });
    java.registerMethod(kClass, "isInstalledApp", "(Ljava/lang/String;)Z",
        [](const std::vector<JavaValue>& arguments) { return JavaValue(std::get<std::string>(arguments[0]) == "a.b"); });
    java.registerMethod(kClass, "getAppName", "()Ljava/lang/String;", [](auto&) { return JavaValue(std::string("Jubilora")); });

    // The null pointer arrives as an empty string, as the comparison below shows.
    EXPECT_TRUE(JavaCall::callVoid({kClass, "event", "(Ljava/lang/String;Ljava/lang/String;I)V"}, "spin", nullptr, 7));
    EXPECT_EQ(seen, (std::vector<JavaValue>{std::string("spin"), std::string(""), 7}));
    EXPECT_TRUE(JavaCall::callBool({kClass, "isInstalledApp", "(Ljava/lang/String;)Z"}, std::string("a.b")));
    EXPECT_FALSE(JavaCall::callBool({kClass, "isInstalledApp", "(Ljava/lang/String;)Z"}, "c.d"));
    EXPECT_EQ(JavaCall::callString({kClass, "getAppName", "()Ljava/lang/String;"}), "Jubilora");
}

TEST_F(JavaCallTest, AMissingMethodIsANoOpWithANeutralResultAndOneLine)
{
    // Registered under another signature: the lookup goes by all three names.
    java.registerMethod(kClass, "showBannerAd", "(F)V", [](auto&) { return JavaValue(); });
    engine::LogCapture capture;
    EXPECT_FALSE(JavaCall::callVoid({kClass, "showBannerAd", "(FF)V"}, 1.f, 2.f));
    EXPECT_FALSE(JavaCall::callBool({kClass, "showVideoAd", "()Z"}));
    EXPECT_EQ(JavaCall::callInt({kClass, "getInterstitialPriority", "()I"}), 0);
    // Text has a value of its own for "no answer", so it can be told from an empty string; boolean
    // and int fall back to false and 0.
    EXPECT_EQ(JavaCall::callString({kClass, "getAppName", "()Ljava/lang/String;"}), std::nullopt);
    EXPECT_EQ(capture.countContaining("no static method"), 4u);
    EXPECT_TRUE(capture.contains("com/example/Helper.showBannerAd(FF)V"));
}

TEST_F(JavaCallTest, AStandInAnsweringTheWrongTypeCountsAsFailed)
{
    // The handler returns an int where Z promises a boolean. The 1 is not converted to true.
    java.registerMethod(kClass, "showVideoAd", "()Z", [](auto&) { return JavaValue(1); });
    engine::LogCapture capture;
    EXPECT_FALSE(JavaCall::callBool({kClass, "showVideoAd", "()Z"}));
    EXPECT_TRUE(capture.contains("returned int instead of boolean"));
}

TEST_F(JavaCallTest, ArgumentsThatDoNotFitTheSignatureNeverReachTheJavaSide)
{
    int calls = 0;
    java.registerMethod(kClass, "showBannerAd", "(F)V", [&](auto&) { ++calls; return JavaValue(); });
    // A mismatch trips an engine assertion, which must not end the test here. The old setting is
    // put back before the checks.
    bool wasFatal = engine::setAssertionsFatal(false);
    engine::LogCapture capture;
    EXPECT_FALSE(JavaCall::callVoid({kClass, "showBannerAd", "(F)V"}, 1.0));  // a double, not a float
    // X is no type code in JNI, so the signature itself is refused, whatever the argument.
    EXPECT_FALSE(JavaCall::callVoid({kClass, "showBannerAd", "(X)V"}, 1.f));
    engine::setAssertionsFatal(wasFatal);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(capture.contains("do not fit"));
    EXPECT_TRUE(capture.contains("unsupported signature (X)V"));
}

TEST_F(JavaCallTest, AStandInMayRemoveItselfWhileItRuns)
{
    int calls = 0;
    // Unregistering drops the registry's entry while its handler is still running, so the call has
    // to keep the callable alive until it returns. The second call then finds no method.
    java.registerMethod(kClass, "didShow", "()V", [&](auto&) {
        ++calls;
        InProcessJava::getInstance()->unregisterMethod(kClass, "didShow", "()V");
        return JavaValue();
    });
    EXPECT_TRUE(JavaCall::callVoid({kClass, "didShow", "()V"}));
    engine::LogCapture capture;
    EXPECT_FALSE(JavaCall::callVoid({kClass, "didShow", "()V"}));
    EXPECT_EQ(calls, 1);
}
