// assetgen: writes every asset of the game (pictures, atlases, fonts, sounds, music, particle
// effects, string tables and the configuration) into one tree, and contact sheets for review.
//
//   assetgen --source DIR --out DIR --preview DIR --texture-key K1,K2,K3,K4 --config-key KEY [--stamp FILE]

#include "Art.h"
#include "Files.h"
#include "GameConfigFiles.h"
#include "LedFont.h"
#include "Particles.h"
#include "SoundEffects.h"
#include "TextTable.h"

#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

using namespace assetgen;

namespace {

bool parseKey(const std::string& text, TextureKey& key)
{
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',', at);
        const std::string word = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        key[i] = static_cast<uint32_t>(std::strtoul(word.c_str(), &end, 0));
        if (word.empty() || *end != '\0')
            return false;
        if (comma == std::string::npos)
            return i == 3;
        at = comma + 1;
    }
    return false;
}

bool parseArguments(int argc, char** argv, Output& out, std::string& stamp)
{
    bool haveKey = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--source")
            out.source = value;
        else if (flag == "--out")
            out.root = value;
        else if (flag == "--preview")
            out.preview = value;
        else if (flag == "--texture-key")
            haveKey = parseKey(value, out.textureKey);
        else if (flag == "--config-key")
            out.configKey = value;
        else if (flag == "--stamp")
            stamp = value;
        else
            return false;
    }
    return haveKey && !out.source.empty() && !out.root.empty() && !out.preview.empty() && !out.configKey.empty();
}

struct Step {
    const char* name;
    std::function<bool()> run;
};

bool writeStringTables(const Output& out)
{
    bool ok = true;
    for (const char* table : {"QVLocalizedText", "UIText", "TestText"}) {
        TextTable t;
        ok = t.load(out.sourcePath(std::string("text/") + table + ".txt")) &&
             t.writePlist(out.rootPath(std::string("Text/") + table + ".plist")) && ok;
    }
    return ok;
}

/// The pictures are drawn in these families; a missing one would silently fall back to
/// another font (or to empty boxes), so the run stops and says which package to install.
bool requiredFontsPresent()
{
    const std::pair<const char*, const char*> families[] = {{"Liberation Sans", "fonts-liberation"},
        {"Liberation Serif", "fonts-liberation"}, {"WenQuanYi Micro Hei", "fonts-wqy-microhei"},
        {"Noto Color Emoji", "fonts-noto-color-emoji"}};
    bool ok = true;
    for (const auto& [family, package] : families) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* found = nullptr;
        if (!match || FcPatternGetString(match, FC_FAMILY, 0, &found) != FcResultMatch ||
            std::string(reinterpret_cast<const char*>(found)) != family) {
            std::fprintf(stderr, "assetgen: the font \"%s\" is not installed (Debian package %s)\n", family, package);
            ok = false;
        }
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    return ok;
}

/// Starts from an empty tree so that nothing stale survives a change of the generator. A
/// folder that is not ours (no marker file) and not empty is left alone.
bool freshFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path marker = fs::path(folder) / ".assetgen";
    if (fs::exists(folder, error) && !fs::is_empty(folder, error) && !fs::exists(marker, error)) {
        std::fprintf(stderr, "assetgen: %s exists and was not written by assetgen; not replacing it\n", folder.c_str());
        return false;
    }
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    return writeTextFile(marker.string(), "written by assetgen\n");
}

/// The attributions of the third-party material drawn into the pictures.
bool copyNotice(const Output& out)
{
    std::string notice;
    return readTextFile(out.sourcePath("NOTICE.txt"), notice) && writeTextFile(out.rootPath("NOTICE.txt"), notice);
}

std::vector<Step> generationSteps(const Output& out, const ArtContext& art)
{
    return {
        {"music", [&] { return writeMusic(out); }},
        {"play screen", [&] { return writeGameLayerArt(art); }},
        {"main menu", [&] { return writeMainMenuArt(art); }},
        {"store", [&] { return writeStoreArt(art); }},
        {"daily bonus", [&] { return writeDailyBonusArt(art); }},
        {"tutorial", [&] { return writeHelpArt(art); }},
        {"alert panels", [&] { return writeAlertPanels(art); }},
        {"settings", [&] { return writeSettingsArt(art); }},
        {"promotion alert", [&] { return writeFeatureArt(art); }},
        {"video reward", [&] { return writeVideoArt(art); }},
        {"discount offer", [&] { return writeDiscountArt(art); }},
        {"rate prompt", [&] { return writeEvaluateArt(art); }},
        {"splash", [&] { return writeSplash(art); }},
        {"program icon", [&] { return writeProgramIcon(art); }},
        {"sound effects", [&] { return writeSoundEffects(out); }},
        {"particle effects", [&] { return writeParticles(out); }},
        {"string tables", [&] { return writeStringTables(out); }},
        {"configuration", [&] { return writeGameConfig(out); }},
        {"notice", [&] { return copyNotice(out); }},
    };
}

/// The steps share nothing but read-only tables, so they run side by side.
bool runSteps(const std::vector<Step>& steps)
{
    std::vector<std::future<bool>> results;
    for (const Step& step : steps)
        results.push_back(std::async(std::launch::async, step.run));
    bool ok = true;
    for (size_t i = 0; i < steps.size(); ++i)
        if (!results[i].get()) {
            std::fprintf(stderr, "assetgen: step \"%s\" failed\n", steps[i].name);
            ok = false;
        }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    Output out;
    std::string stamp;
    if (!parseArguments(argc, argv, out, stamp)) {
        std::fprintf(stderr, "usage: assetgen --source DIR --out DIR --preview DIR --texture-key K1,K2,K3,K4 "
                             "--config-key KEY [--stamp FILE]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    if (!requiredFontsPresent() || !freshFolder(out.root) || !freshFolder(out.preview))
        return 1;
    TextTable captions, uiText;
    if (!captions.load(out.sourcePath("art/captions.txt")) || !uiText.load(out.sourcePath("text/UIText.txt")))
        return 1;
    const ArtContext art{out, captions, uiText};
    // the LED font comes first: the displays of several pictures are measured in it
    if (!writeLedFont(out.rootPath("Font/font_led.ttf")) || !writeLedPreview(out.previewPath("Font_font_led.png")))
        return 1;

    bool ok = runSteps(generationSteps(out, art));
    if (captions.missedAKey() || uiText.missedAKey())
        ok = false;
    // the mock-ups put together what the other steps wrote
    if (ok && !writeMockups(art)) {
        std::fprintf(stderr, "assetgen: step \"mock-ups\" failed\n");
        ok = false;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %s in %.1f s\n", ok ? "assets written" : "FAILED", seconds);
    if (ok && !stamp.empty())
        writeTextFile(stamp, "generated\n");
    return ok ? 0 : 1;
}
