// Particle property lists: any document is refused or makes an emitter that runs and
// draws for a second of frames without harm. A document that names no texture gets a
// real one, so that the emitter's numbers are reached too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Image.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/ParticleSystemQuad.h"

namespace {
// Startup prepares a scratch folder holding one white 32 x 32 picture. Each input is then parsed,
// copied into a description, turned into an emitter and stepped through a null renderer. The
// folder path is set once and shared by all inputs; it ends in a slash because file names are
// appended directly.
std::string folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    folder = makeFuzzFolder();
    engine::Image* picture = engine::Image::create();
    picture->initWithRawData(std::vector<uint8_t>(32 * 32 * 4, 255), 32, 32, true);
    if (!picture->saveToPng(folder + "particle.png"))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    std::string xml(reinterpret_cast<const char*>(data), size);
    auto* read = engine::refCast<engine::Dictionary>(engine::PropertyList::readFromString(xml, "fuzz.plist"));
    if (!read)
        return 0;
    engine::Dictionary* description = engine::Dictionary::createWithDictionary(read);
    // A dictionary with integer keys is left alone, because the key added here is text.
    if (!description->objectForKey("textureFileName") && description->getKeyType() != engine::Dictionary::KeyType::Integer)
        description->setObject(engine::String::create("particle.png"), "textureFileName");
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::createWithDictionary(description, folder);
    if (!system)
        return 0;
    static engine::NullRenderer renderer;
    system->setPosition(engine::Point(240, 400));
    for (int frame = 0; frame < 60; ++frame) {
        system->update(1 / 60.f);
        renderer.beginFrame();
        system->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        // Checked after each frame, so an overrun stops the run in the frame where it appears.
        FUZZ_CHECK(system->getParticleCount() <= system->getTotalParticles());
    }
    return 0;
}
