// The one-axis moves of the scroll layer's spring-back: only their own coordinate moves,
// and what others do to the node meanwhile is kept.
#include <gtest/gtest.h>

#include "ZEVav/QVScrollLayerMoveX.h"
#include "ZEVav/QVScrollLayerMoveY.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

using engine::Point;

TEST(QVScrollLayerMoveAxis, MovesOnlyItsCoordinateAndKeepsWhatOthersMoveMeanwhile)
{
    // From (100, 200), the target's other coordinate 900 is never used; halfway the node is
    // pushed by (10, -20), which shifts the start of the remaining move.
    const struct {
        const char* name;
        bool alongX;
        Point halfway, threeQuarters, end;
    } cases[] = {
        {"x", true, Point(200, 200), Point(252.5f, 180), Point(300, 180)},
        {"y", false, Point(100, 300), Point(110, 345), Point(110, 400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> node(engine::Node::create());
        node->setPosition(100, 200);
        engine::RefPtr<engine::ActionInterval> move(
            c.alongX ? static_cast<engine::ActionInterval*>(quenvale::QVScrollLayerMoveX::create(1, Point(300, 900)))
                     : quenvale::QVScrollLayerMoveY::create(1, Point(900, 400)));
        move->startWithTarget(node.get());
        move->update(0.5f);
        EXPECT_EQ(node->getPosition(), c.halfway);
        node->setPosition(node->getPosition() + Point(10, -20));
        move->update(0.75f);
        EXPECT_EQ(node->getPosition(), c.threeQuarters);
        move->update(1);
        EXPECT_EQ(node->getPosition(), c.end);
    }
    engine::AutoreleasePool::getInstance()->drain();
}
