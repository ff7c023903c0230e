/*
 * Maps a particle type to its property list through a fixed table, keeps the loaded dictionaries
 * in one lazily created instance and builds particle systems from them. createWithParticleType
 * goes through getPlistData, which goes through plistFile, so a type outside the table ends in
 * null at each level. The instance is created without a lock, so the calls belong on one thread.
 */
#include "ui/ParticleUtil.h"

#include <iterator>
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/scene/ParticleSystemQuad.h"

namespace {

// Indexed by ParticleType.
constexpr const char* kPlistFiles[] = {
    nullptr,
    "Particles/coin_upsidedown.plist",
    "Particles/coin_water.plist",
    "Particles/coin_rain.plist",
    "Particles/comet.plist",
    "Particles/explode.plist",
    "Particles/firework.plist",
};

const char* plistFile(ParticleType type)
{
    // A negative value fails the first test and never reaches the cast to size_t; 0 is refused as
    // well. With seven slots, 6 gives the firework file and 7 gives null.
    return type > 0 && size_t(type) < std::size(kPlistFiles) ? kPlistFiles[type] : nullptr;
}

/// The folder part of a file name, with its final "/" (where the effect's texture lies).
std::string directoryOf(const std::string& file)
{
    // In "Particles/comet.plist" the slash is at index 9, so the first 10 characters are returned.
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

ParticleUtil::ParticleUtil() : particles(engine::Dictionary::create()) {}

namespace {
ParticleUtil* instance = nullptr;
}

ParticleUtil* ParticleUtil::shared()
{
    if (!instance)
        instance = new ParticleUtil();
    return instance;
}

void ParticleUtil::purgeShared()
{
    delete instance;
    instance = nullptr;
}

engine::String* ParticleUtil::getPlistFile(ParticleType type)
{
    const char* file = plistFile(type);
    return file ? engine::String::create(file) : nullptr;
}

engine::Dictionary* ParticleUtil::getPlistData(ParticleType type)
{
    const char* file = plistFile(type);
    if (!file)
        return nullptr;
    engine::Dictionary* cache = shared()->particles.get();
    if (auto* cached = engine::refCast<engine::Dictionary>(cache->objectForKey(file)))
        return cached;
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    engine::Dictionary* data = path.empty() ? nullptr : engine::PropertyList::readDictionary(path);
    if (data)
        cache->setObject(data, file);
    return data;
}

engine::ParticleSystemQuad* ParticleUtil::createWithParticleType(ParticleType type)
{
    engine::Dictionary* data = getPlistData(type);
    if (!data)
        return nullptr;
    // plistFile cannot return null here, because data exists only for a type in the table.
    return engine::ParticleSystemQuad::createWithDictionary(data, directoryOf(plistFile(type)));
}
