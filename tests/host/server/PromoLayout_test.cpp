/*
 * Checks that the folder PromoLayout writes holds the same bytes as the loopback server sends:
 * each list and icon is fetched from a running server and compared with the file at the same path.
 * Every test works in a temporary folder of its own, removed afterwards, and gunzip unpacks the
 * compressed lists for comparison.
 */
#include "host/server/PromoLayout.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include <zlib.h>

#include "engine/base/Log.h"
#include "host/server/LoopbackServer.h"
#include "host/server/PromotionCatalog.h"
#include "host/server/TrustingClient.h"

namespace fs = std::filesystem;

namespace {

class PromoLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "jubilora-promo-XXXXXX").string();
        // mkdtemp writes the unique name into the buffer it is given, so folder is taken from
        // pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // Given an error_code, remove_all reports a failed removal there instead of throwing out
        // of TearDown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static std::string read(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    fs::path folder;
};

std::string gunzip(const std::string& bytes)
{
    z_stream stream{};
    // Window bits of 15 plus 16 make zlib accept gzip framing only, so a bare zlib stream is
    // refused.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    std::string out;
    char chunk[4096];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    // Each pass appends what inflate produced, at most 4096 bytes. Truncated or damaged data ends
    // the loop with a code other than Z_STREAM_END, and the caller gets the marker text instead of
    // partial output.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : "(not gzip)";
}

} // namespace

TEST_F(PromoLayoutTest, WritesForEveryPathWhatTheLoopbackServerAnswers)
{
    LoopbackServer server([] { return 0.0; }, "store.example");
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(PromoLayout::write(folder.string(), server.getBaseUrl(), "store.example"));

    std::vector<std::string> paths(std::begin(PromotionCatalog::kListPaths), std::end(PromotionCatalog::kListPaths));
    for (const SampleGame& game : PromotionCatalog::games())
        paths.push_back(PromotionCatalog::iconPath(game));
    auto trusting = trustingClient(server);
    httplib::SSLClient& client = *trusting;
    size_t files = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto answer = client.Get(path.c_str());
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
        // The leading slash is dropped because joining an absolute path to folder would replace
        // folder.
        EXPECT_EQ(read(folder / path.substr(1)), answer->body);
    }
    // Each list also as its gzip copy, for a server to send as it is.
    for (const char* list : PromotionCatalog::kListPaths) {
        SCOPED_TRACE(list);
        EXPECT_EQ(gunzip(read(folder / (std::string(list + 1) + ".gz"))), read(folder / (list + 1)));
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, paths.size() + std::size(PromotionCatalog::kListPaths)) << "nothing but the served files";
}

TEST_F(PromoLayoutTest, AFolderThatCannotBeMadeFailsWithOneLine)
{
    // A file where FeaturedGames/ should go.
    std::ofstream(folder / "FeaturedGames") << "in the way";
    // Capturing starts before the write, so the failure's line is counted.
    engine::LogCapture log;
    EXPECT_FALSE(PromoLayout::write(folder.string(), "http://cdn.example", "store.example"));
    EXPECT_EQ(log.getLines().size(), 1u);
    EXPECT_TRUE(log.contains("FeaturedGames")) << (log.getLines().empty() ? "" : log.getLines()[0]);
}
