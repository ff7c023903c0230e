/*
 * Checks that the discount alert counts down the sale, leaves when the sale is over and opens the
 * store on buy. The fixture switches the discount on and clears its stored time before any alert
 * is created, and the tests then step time and look at the scene's children.
 */
#include "screens/DiscountAlert.h"

#include "ScreenFixture.h"
#include "screens/StoreAlert.h"

using screentest::ScreenTest;

namespace {

class DiscountTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        java.onlineParams["Discount"] = "1";
        user()->setStoreDiscountTime(-1);
        scene.reset(engine::Scene::create());
        director().runWithScene(scene.get());
    }
    /// Kept by the test, so it can be asked after it has left.
    engine::RefPtr<DiscountAlert> show()
    {
        // The reference keeps the alert alive after the scene lets it go, so getParent() can still
        // be called.
        engine::RefPtr<DiscountAlert> alert(DiscountAlert::create());
        alert->showInNode(scene.get(), true);
        stepSeconds(0.6);
        return alert;
    }

    engine::RefPtr<engine::Scene> scene;
};

} // namespace

TEST_F(DiscountTest, CountsDownAndVanishesAtTheNextTickOnceTheSaleEnds)
{
    engine::RefPtr<DiscountAlert> alert = show();
    ASSERT_EQ(alert->getParent(), scene.get());
    EXPECT_EQ(alert->getTimeLabel()->getString(), "01:00:00");
    // Moves the end to one second from now while the alert is showing, so the next tick finds the
    // sale over.
    user()->setStoreDiscountTime(int32_t(engine::now()) + 1);
    stepSeconds(1.05);
    EXPECT_EQ(alert->getParent(), nullptr) << "gone without a dismiss animation";
}

TEST_F(DiscountTest, BuyOpensTheStoreInTheSameScreenAndCloses)
{
    engine::RefPtr<DiscountAlert> alert = show();
    alert->buyMenuItemAction(nullptr);
    stepSeconds(1);
    EXPECT_EQ(alert->getParent(), nullptr);
    bool storeOpen = false;
    for (const auto& child : scene->getChildren())
        storeOpen = storeOpen || dynamic_cast<StoreAlert*>(child.get());
    EXPECT_TRUE(storeOpen);
}
