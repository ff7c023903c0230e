// ParticleType: the game's particle effects; each is a property list in "Particles/" with
// its texture next to it.
#pragma once

enum ParticleType {
    kParticleCoinUpsideDown = 1,
    kParticleCoinWater = 2,
    kParticleCoinRain = 3,
    kParticleComet = 4,
    kParticleExplode = 5,
    kParticleFirework = 6,
};
