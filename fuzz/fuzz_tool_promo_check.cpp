// jubilora-tool's "promo check" on any promotion list, in the input form of
// fuzz_feature_list (its corpus fits): the body as the server sends it. The tool never
// crashes: it takes as a list exactly what the game takes (failing, after its report, only
// when no kept game names an icon), fails otherwise with one line, prints JSON that parses,
// and ranks as many units as the game keeps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "ToolApp.h"
#include "ZEVav/QVLanguageHelper.h"
#include "engine/base/Array.h"
#include "promo/QVAdRequestManager.h"

namespace {

std::string folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
    folder = makeFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    std::string body(reinterpret_cast<const char*>(data), size);
    const std::string path = folder + "Featured-Android.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << body;
    std::ostringstream out, err;
    int code = ToolApp::run({"promo", "check", path, "--format", "json", "--language", "en"}, out, err);
    size_t errorLines = 0;
    for (char c : err.str())
        errorLines += c == '\n';
    FUZZ_CHECK(code == 0 ? errorLines == 0 : code == 1 && errorLines == 1);
    engine::Array* units = quenvale::QVAdRequestManager::parseFeatureList(body);
    // A list the game takes may still fail the check, after its report: when no game it
    // keeps names an icon, the alert could show none. Any other failure is a list the game
    // refuses too.
    if (code != 0) {
        FUZZ_CHECK(!units || err.str().find("names an icon") != std::string::npos);
        return 0;
    }
    FUZZ_CHECK(units != nullptr);
    nlohmann::json report = nlohmann::json::parse(out.str(), nullptr, false);
    FUZZ_CHECK(!report.is_discarded());
    FUZZ_CHECK(report["ranking"].size() == units->count());
    return 0;
}
