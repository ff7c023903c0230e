// jubilora-tool's "save check", "save show" and "save set" on any file, in the input form
// of fuzz_save_file (its corpus fits): the first byte picks the file's bytes as they lie
// on the disk, or the JSON text inside it enciphered with the game's own save key. The
// tool never crashes: it opens exactly the files the game's archive reader opens, says so
// or fails with one line, prints JSON that parses, and a set it reports done reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ArchiveFile.h"
#include "FuzzSupport.h"
#include "ToolApp.h"
#include "config/BuildSettings.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "formats/QVEncryptRC4.h"
#include "formats/QVKeyedArchiver.h"

namespace {

std::string folder;

struct Run {
    int code;
    std::string out;
    size_t errorLines;
};

Run tool(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    int code = ToolApp::run(args, out, err);
    std::string error = err.str();
    size_t lines = 0;
    for (char c : error)
        lines += c == '\n';
    return {code, out.str(), lines};
}

bool opensWithABuildKey(const std::string& path)
{
    for (const ArchiveFile::Key& key : ArchiveFile::buildKeys()) {
        if (quenvale::QVKeyedArchiver::unarchiveFromFile(engine::String::create(key.text), engine::String::create(path)))
            return true;
    }
    return false;
}

// Seeds for a corpus folder: a save the game wrote, in both input forms.
void writeSeeds(const std::string& seeds)
{
    DataSource* data = DataSource::sharedDataSource();
    data->getGameUser()->setCoinsCount(777);
    data->saveAndWait();
    std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(DataSource::savePath());
    std::ofstream(seeds + "/tool-raw", std::ios::binary) << std::string(1, '\0') << std::string(bytes.begin(), bytes.end());
    auto* file = engine::PropertyList::readDictionary(DataSource::savePath());
    auto* text = file ? engine::refCast<engine::String>(file->objectForKey("kQVKeyedArchiverKey")) : nullptr;
    if (text)
        std::ofstream(seeds + "/tool-json", std::ios::binary)
            << "\x01" << quenvale::QVEncryptRC4::decrypt(text, engine::String::create(buildsettings::kSaveKey))->getString();
    DataSource::purgeDataSource();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/jubilora-tool-fuzz-XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        std::abort();
    folder = pattern;
    std::atexit([] { std::filesystem::remove_all(folder); });
    engine::FileUtils::getInstance()->setWritablePath(folder + "/");
    if (const char* seeds = std::getenv("JUBILORA_FUZZ_SEED_DIR"))
        writeSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    if (size == 0)
        return 0;
    const std::string path = folder + "/userdata.bin";
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        engine::Dictionary* file = engine::Dictionary::create();
        file->setObject(quenvale::QVEncryptRC4::encrypt(engine::String::create(rest),
                                                        engine::String::create(buildsettings::kSaveKey)),
                        "kQVKeyedArchiverKey");
        engine::PropertyList::writeDictionary(file, path);
    } else {
        engine::FileUtils::getInstance()->writeStringToFile(rest, path);
    }
    bool opens = opensWithABuildKey(path);
    Run check = tool({"save", "check", path});
    FUZZ_CHECK(check.code == 0 ? check.errorLines == 0 : check.code == 1 && check.errorLines == 1);
    FUZZ_CHECK((check.code == 0) == opens);
    Run show = tool({"save", "show", path});
    FUZZ_CHECK(show.code == check.code);
    if (show.code != 0)
        return 0;
    nlohmann::json shown = nlohmann::json::parse(show.out, nullptr, false);
    FUZZ_CHECK(!shown.is_discarded());
    if (!shown["records"].contains("gameUser") || !shown["records"]["gameUser"].is_object() ||
        (shown["records"]["gameUser"].contains("CoinsCount") && !shown["records"]["gameUser"]["CoinsCount"].is_number_integer()))
        return 0;
    Run set = tool({"save", "set", path, "gameUser.CoinsCount", "4321"});
    FUZZ_CHECK(set.code == 0 || set.errorLines == 1);
    if (set.code == 0) {
        nlohmann::json again = nlohmann::json::parse(tool({"save", "show", path}).out, nullptr, false);
        FUZZ_CHECK(!again.is_discarded() && again["records"]["gameUser"]["CoinsCount"] == 4321);
    }
    DataSource::purgeDataSource();
    return 0;
}
