// Frame animations from numbered sprite frames: the two numbering styles, the first gap
// ending the frames, and the animation cache.
#include "ui/AnimationUtil.h"

#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "ui/FrameAtlasFixture.h"

using engine::AnimationCache;

namespace {

class AnimationUtilTest : public atlastest::FrameAtlasFixture {
protected:
    void TearDown() override
    {
        // The cache is shared by all tests, and they reuse the names coin and star. An animation
        // left here would be returned in a later test instead of one built from that test's
        // frames.
        AnimationCache::getInstance()->removeAllAnimations();
        FrameAtlasFixture::TearDown();
    }
};

TEST_F(AnimationUtilTest, FramesRunFromOneToTheFirstMissingNumber)
{
    for (const char* name : {"coin1.png", "coin2.png", "coin3.png", "coin5.png", "star01.png", "star02.png"})
        addFrame(name, 8, 8);

    // The last argument picks the numbering: false looks for coin1.png, true for two digits as in
    // star01.png.
    engine::Animation* coin = AnimationUtil::createAnimationWithFameName("coin", 0.1f, false);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getFrames().size(), 3u) << "frame 5 comes after the gap at 4";
    EXPECT_FLOAT_EQ(coin->getDelayPerUnit(), 0.1f);
    // The cache key is the name with a fixed suffix and says nothing about the numbering style or
    // the delay.
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("coin_animationKey"), coin);

    engine::Animation* star = AnimationUtil::createAnimationWithFameName("star", 0.2f, true);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getFrames().size(), 2u);
    // With two digits the search would be for coin01.png, which does not exist, so getting the
    // same object back shows that the cache is asked before the frames.
    EXPECT_EQ(AnimationUtil::createAnimationWithFameName("coin", 0.1f, true), coin) << "the cached one wins";
}

TEST_F(AnimationUtilTest, NoFirstFrameGivesNothingAndCachesNothing)
{
    addFrame("star01.png", 8, 8);
    // Only star01.png is registered, so the search for star1.png fails at its first frame. Had
    // that failure been cached, the two-digit call below could not succeed.
    EXPECT_EQ(AnimationUtil::createAnimationWithFameName("star", 0.1f, false), nullptr);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("star_animationKey"), nullptr);
    EXPECT_NE(AnimationUtil::createAnimationWithFameName("star", 0.1f, true), nullptr) << "a later call tries again";
}

TEST_F(AnimationUtilTest, UnloadingForgetsTheCachedAnimation)
{
    addFrame("coin1.png", 8, 8);
    // Holding the first animation keeps its address in use; otherwise the new one could be
    // allocated in the same place and the pointer comparison below would prove nothing.
    engine::RefPtr<engine::Animation> first(AnimationUtil::createAnimationWithFameName("coin", 0.1f, false));
    AnimationUtil::unloadAnimation("coin");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("coin_animationKey"), nullptr);
    engine::Animation* again = AnimationUtil::createAnimationWithFameName("coin", 0.5f, false);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first.get());
    // The new delay confirms a rebuild, since a cached animation would have kept 0.1.
    EXPECT_FLOAT_EQ(again->getDelayPerUnit(), 0.5f);
}

} // namespace
