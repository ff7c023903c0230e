// ParticleUtil: the game's particle effects by type. Each effect's property list is read
// once and kept for the rest of the run, so showing an effect again reads no file.
#pragma once

#include "engine/base/RefPtr.h"
#include "ui/ParticleType.h"

namespace engine {
class Dictionary;
class ParticleSystemQuad;
class String;
}

class ParticleUtil {
public:
    /// Autoreleased file name ("Particles/comet.plist"); null for a value outside the table.
    static engine::String* getPlistFile(ParticleType type);
    /// The effect's dictionary, read on first use; null when the type is unknown or the file
    /// cannot be read (then nothing is cached, so a later call tries again).
    static engine::Dictionary* getPlistData(ParticleType type);
    /// Autoreleased, or null when the type is unknown or the effect cannot be built.
    static engine::ParticleSystemQuad* createWithParticleType(ParticleType type);
    /// Drops the particle files read so far; the next use reads them again.
    static void purgeShared();

private:
    ParticleUtil();
    static ParticleUtil* shared();

    // File name -> particle dictionary.
    engine::RefPtr<engine::Dictionary> particles;
};
