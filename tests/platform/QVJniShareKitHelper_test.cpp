/*
 * Checks what the share and point wall helpers hand to Java, and that each opens its screen once
 * until Java reports it shown. That waiting state belongs to the process and the fixture does not
 * reset it, so each test ends by reporting the screen shown.
 */
#include "platform/QVJniShareKitHelper.h"

#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/render/Image.h"
#include "platform/QVJniHelper.h"

using namespace quenvale;
using Method = QVJniMethod;

class QVJniShareKitHelperTest : public PlatformTest {};

TEST_F(QVJniShareKitHelperTest, APictureReplacesTheOldShareFileAndTravelsByPath)
{
    TemporaryDirectory directory;
    std::string path = directory.path + "/share.png";
    // The temporary stream closes at the end of the statement, so the old content is in the file
    // before the share starts.
    std::ofstream(path) << "old";
    java.answer(Method::ShareKitGetShareImageFilePath, path);
    engine::Image* image = engine::Image::create();
    image->initWithRawData(std::vector<uint8_t>(16, 255), 2, 2, false);

    QVShareKitSharePlatform(0, "a", "b", image, "c");
    EXPECT_EQ(java.last(Method::DeleteFile), (std::vector<engine::JavaValue>{path}));
    EXPECT_EQ(java.last(Method::ShareKitSharePlatform),
        (std::vector<engine::JavaValue>{0, std::string("a"), std::string("b"), path, std::string("c")}));
    EXPECT_NE(engine::Image::createWithFile(path), nullptr);

    // Until the Java side reports the share UI shown, further shares are dropped.
    QVShareKitSharePlatform(0, "x", "y", nullptr, "z");
    EXPECT_EQ(java.count(Method::ShareKitSharePlatform), 1u);
    QVShareKitDidShowShareUI();
    QVShareKitSharePlatform(0, "x", "y", nullptr, "z");
    // Without a picture the path argument is an empty string, and the other arguments keep their
    // positions.
    EXPECT_EQ(java.last(Method::ShareKitSharePlatform),
        (std::vector<engine::JavaValue>{0, std::string("x"), std::string("y"), std::string(), std::string("z")}));
    QVShareKitDidShowShareUI();
}

TEST_F(QVJniShareKitHelperTest, PointWallsOpenOnceUntilReportedShown)
{
    QVJniShowTapjoyPointWall();
    QVJniShowTapjoyPointWall();
    EXPECT_EQ(java.count(Method::ShowTapjoyPointWall), 1u);
    QVJniDidShowTapjoyPointWall();
    QVJniShowTapjoyPointWall();
    EXPECT_EQ(java.count(Method::ShowTapjoyPointWall), 2u);
    QVJniDidShowTapjoyPointWall();
}
