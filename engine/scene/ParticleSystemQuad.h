// ParticleSystemQuad: a particle emitter described by a property-list dictionary (the
// usual particle-designer keys: lifespans, speeds, gravity or radius mode, colours and
// sizes with their variances, blend factors, texture file). Each particle is a textured
// quad; all of them go to the renderer in one submission. The system runs every frame
// while it is on the stage.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Dictionary;

class ParticleSystemQuad : public Node {
public:
    enum class EmitterMode { Gravity, Radius };
    /// Free: particles stay where they were emitted in the world when the emitter moves;
    /// Grouped: they move with it.
    enum class PositionType { Free, Grouped };
    static constexpr float kDurationInfinity = -1;

    /// Autoreleased; null (one log line) when the file is not a readable dictionary.
    static ParticleSystemQuad* create(const std::string& plistFile);
    /// directory is prefixed to the texture file name ("Particles/"). Null when the
    /// dictionary is null or names no loadable texture.
    static ParticleSystemQuad* createWithDictionary(const Dictionary* dictionary, const std::string& directory);
    bool initWithDictionary(const Dictionary* dictionary, const std::string& directory);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    /// Stops emitting; live particles fade out their lives.
    void stopSystem();
    /// Starts again from no particles.
    void resetSystem();
    bool isActive() const { return active; }
    size_t getParticleCount() const { return particles.size(); }
    /// Removes itself from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish = remove; }

    void setTotalParticles(unsigned total);
    unsigned getTotalParticles() const { return totalParticles; }
    void setDuration(float seconds) { duration = seconds; }
    float getDuration() const { return duration; }
    void setEmissionRate(float perSecond) { emissionRate = perSecond; }
    float getEmissionRate() const { return emissionRate; }
    void setPosVar(const Point& variance) { positionVariance = variance; }
    const Point& getPosVar() const { return positionVariance; }
    void setStartSize(float size) { startSize = size; }
    void setStartSizeVar(float variance) { startSizeVariance = variance; }
    void setEndSize(float size) { endSize = size; }
    void setEndSizeVar(float variance) { endSizeVariance = variance; }
    float getStartSize() const { return startSize; }
    float getEndSize() const { return endSize; }
    void setPositionType(PositionType value) { positionType = value; }
    PositionType getPositionType() const { return positionType; }
    void setTexture(Texture2D* value) { texture.reset(value); }
    Texture2D* getTexture() const { return texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc; }
    EmitterMode getEmitterMode() const { return emitterMode; }

private:
    ParticleSystemQuad() = default;

    struct Particle {
        Point position;       // from the emission point (Free) or the emitter (Grouped)
        Point origin;         // world point of emission (Free)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        Point direction;      // gravity mode: velocity
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
    };

    void readGravityMode(const Dictionary* dictionary);
    void readRadiusMode(const Dictionary* dictionary);
    void readColors(const Dictionary* dictionary);
    bool readTexture(const Dictionary* dictionary, const std::string& directory);
    void emit(float dt);
    void addParticle();
    bool advance(Particle& particle, float dt);
    float random11();

    std::vector<Particle> particles;
    std::mt19937 random;
    RefPtr<Texture2D> texture;
    BlendFunc blendFunc = BlendFunc::alphaPremultiplied();
    bool active = true;
    bool autoRemoveOnFinish = false;
    float elapsed = 0;
    float emitCounter = 0;

    unsigned totalParticles = 0;
    float duration = kDurationInfinity;
    float emissionRate = 0;
    PositionType positionType = PositionType::Free;
    EmitterMode emitterMode = EmitterMode::Gravity;
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    Point positionVariance;
    float startSize = 0, startSizeVariance = 0, endSize = 0, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance, endColor, endColorVariance;
    // Gravity mode.
    Point gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0, tangentialAccel = 0, tangentialAccelVariance = 0;
    // Radius mode.
    float startRadius = 0, startRadiusVariance = 0, endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
};

} // namespace engine
