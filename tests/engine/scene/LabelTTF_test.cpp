// TTF labels: the texture follows the text, an empty text has no size.
#include "SceneTestSupport.h"
#include "engine/scene/LabelTTF.h"

using namespace engine;

TEST(LabelTTF, SizeFollowsTheTextAndEmptyTextHasNone)
{
    LabelTTF* label = LabelTTF::create("88", "Arial", 24);
    ASSERT_NE(label, nullptr);
    const Size two = label->getContentSize();
    EXPECT_GT(two.width, 10);
    EXPECT_GE(two.height, 24);
    label->setString("8888");
    EXPECT_GT(label->getContentSize().width, two.width * 1.5f);
    EXPECT_NE(label->getTexture(), nullptr);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST(LabelTTF, WrappingBoxFixesTheWidth)
{
    LabelTTF* label = LabelTTF::create("install and play to get coins", "Arial", 22, Size(207, 94),
        TextAlignment::Left, VerticalTextAlignment::Center);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->getContentSize().width, 207, 1);
    EXPECT_NEAR(label->getContentSize().height, 94, 1);
}
