/*
 * Checks that PromoLayout writes to disk the same bytes the loopback server sends, and that it
 * fails in an orderly way when a folder cannot be made. Each test gets a new temporary folder,
 * removed afterwards with all it holds. The comparison walks the catalogue's list paths and icon
 * paths, then counts the files, so both a missing and an extra file are noticed.
 */
#include "host/server/PromoLayout.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "host/server/LoopbackServer.h"
#include "host/server/PromotionCatalog.h"

namespace fs = std::filesystem;

namespace {

class PromoLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs a string it can write to, and
        // afterwards pattern holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "jubilora-promo-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // With an error_code remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static std::string read(const fs::path& path)
    {
        // Binary mode keeps the bytes as they are. A missing file reads as an empty string and
        // then differs from the served body.
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    fs::path folder;
};

} // namespace

TEST_F(PromoLayoutTest, WritesForEveryPathWhatTheLoopbackServerAnswers)
{
    LoopbackServer server([] { return 0.0; }, "store.example");
    ASSERT_TRUE(server.start());
    // The lists hold full icon links, so the layout must be given the running server's own base
    // URL for the bytes to match.
    ASSERT_TRUE(PromoLayout::write(folder.string(), server.getBaseUrl(), "store.example"));

    std::vector<std::string> paths(std::begin(PromotionCatalog::kListPaths), std::end(PromotionCatalog::kListPaths));
    for (const SampleGame& game : PromotionCatalog::games())
        paths.push_back(PromotionCatalog::iconPath(game));
    httplib::Client client("127.0.0.1", server.getPort());
    size_t files = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto answer = client.Get(path.c_str());
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        // The leading slash is cut off because joining a folder with an absolute path would drop
        // the folder.
        EXPECT_EQ(read(folder / path.substr(1)), answer->body);
    }
    // Folders are not counted. As every path was matched above, an equal count means there are no
    // other files.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, paths.size()) << "nothing but the served files";
}

TEST_F(PromoLayoutTest, AFolderThatCannotBeMadeFailsWithOneLine)
{
    // A file where FeaturedGames/ should go.
    std::ofstream(folder / "FeaturedGames") << "in the way";
    engine::LogCapture log;
    EXPECT_FALSE(PromoLayout::write(folder.string(), "http://cdn.example", "store.example"));
    EXPECT_EQ(log.getLines().size(), 1u);
    // The message is built only on failure, perhaps with no line logged, so the first line is read
    // only if there is one.
    EXPECT_TRUE(log.contains("FeaturedGames")) << (log.getLines().empty() ? "" : log.getLines()[0]);
}
