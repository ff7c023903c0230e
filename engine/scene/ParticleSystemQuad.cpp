/*
 * Reads a particle effect from a property list and runs it as a scene node. Loading fills the
 * emitter's base values and variances, derives the emission rate from the particle cap and
 * lifespan, and schedules the per-frame update. Each update first emits what is due, then moves
 * the particles, drops the expired ones and, when asked to, removes a finished emitter from its
 * parent. Emission picks a particle's random start values and per-second changes once, so
 * advancing only adds them up. Drawing turns the surviving particles into textured quads in world
 * space.
 */
#include "engine/scene/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// End size (or end radius) -1 in a file means "the same as the start".
constexpr float kSameAsStart = -1;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

// Tries the numeric types first, then text and booleans, so a value stored as the string "0.5"
// reads the same as a real. The fallback is returned when the value is of none of these types.
float number(const Dictionary* dictionary, const char* key, float fallback = 0)
{
    Ref* value = dictionary->objectForKey(key);
    if (auto* d = refCast<Double>(value))
        return float(d->getValue());
    if (auto* f = refCast<Float>(value))
        return f->getValue();
    if (auto* i = refCast<Integer>(value))
        return float(i->getValue());
    if (auto* s = refCast<String>(value))
        return s->floatValue();
    if (auto* b = refCast<Bool>(value))
        return b->getValue() ? 1.f : 0.f;
    return fallback;
}

Color4F colorFor(const Dictionary* dictionary, const std::string& prefix)
{
    // The prefix "startColor" reads "startColorRed", "startColorGreen" and so on. An absent
    // channel becomes 0, alpha included.
    return Color4F(number(dictionary, (prefix + "Red").c_str()), number(dictionary, (prefix + "Green").c_str()),
        number(dictionary, (prefix + "Blue").c_str()), number(dictionary, (prefix + "Alpha").c_str()));
}

float clamp01(float value)
{
    // The argument order matters for NaN: std::max(0, NaN) yields its first argument, so NaN ends
    // as 0 and can be converted to a byte in draw.
    return std::min(1.f, std::max(0.f, value));
}

// A count or a blend factor is read as a float; NaN, negatives and values beyond highest have
// no defined conversion to an unsigned (or would ask for more particles than memory holds),
// so they are brought into range first: NaN and negatives to 0, the rest to highest.
uint32_t wholeInRange(float value, uint32_t highest)
{
    // Written as a negation because every comparison with NaN is false; value <= 0 would let NaN
    // through.
    if (!(value > 0))
        return 0;
    // UINT32_MAX rounds up to 2^32 as a float, so the test has to be >=. Whatever passes it fits,
    // and the conversion below drops the fraction: 12.9 becomes 12.
    if (value >= float(highest))
        return highest;
    return uint32_t(value);
}

// More particles than any effect shows; a file asking for more gets this many.
constexpr uint32_t kMostParticles = 100000;

unsigned nextSeed()
{
    // Consecutive seeds give each emitter its own random sequence, while the same order of
    // creation repeats the same sequences on the next run.
    static unsigned seed = 0x5eed;
    return seed++;
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    Dictionary* dictionary = PropertyList::readDictionary(FileUtils::getInstance()->fullPathForFilename(plistFile));
    if (!dictionary) {
        log("ParticleSystemQuad: cannot read the particle file \"%s\"", plistFile.c_str());
        return nullptr;
    }
    // The texture is looked up beside the plist: "effects/fire.plist" gives "effects/", and a name
    // without a slash gives an empty directory.
    const size_t slash = plistFile.rfind('/');
    return createWithDictionary(dictionary, slash == std::string::npos ? "" : plistFile.substr(0, slash + 1));
}

ParticleSystemQuad* ParticleSystemQuad::createWithDictionary(const Dictionary* dictionary, const std::string& directory)
{
    auto* system = new ParticleSystemQuad();
    return autoreleasedIfInitialized(system, system->initWithDictionary(dictionary, directory));
}

bool ParticleSystemQuad::initWithDictionary(const Dictionary* dictionary, const std::string& directory)
{
    if (!Node::init() || !dictionary)
        return false;
    random.seed(nextSeed());
    setAnchorPoint(Point(0.5f, 0.5f));
    // Must come before the emission rate below, which divides this capped total by the lifespan.
    setTotalParticles(wholeInRange(number(dictionary, "maxParticles"), kMostParticles));
    angle = number(dictionary, "angle");
    angleVariance = number(dictionary, "angleVariance");
    duration = number(dictionary, "duration", kDurationInfinity);
    blendFunc.src = wholeInRange(number(dictionary, "blendFuncSource", 1), UINT32_MAX);
    blendFunc.dst = wholeInRange(number(dictionary, "blendFuncDestination", 0x0303), UINT32_MAX);
    readColors(dictionary);
    startSize = number(dictionary, "startParticleSize");
    startSizeVariance = number(dictionary, "startParticleSizeVariance");
    endSize = number(dictionary, "finishParticleSize");
    endSizeVariance = number(dictionary, "finishParticleSizeVariance");
    positionVariance = Point(number(dictionary, "sourcePositionVariancex"), number(dictionary, "sourcePositionVariancey"));
    startSpin = number(dictionary, "rotationStart");
    startSpinVariance = number(dictionary, "rotationStartVariance");
    endSpin = number(dictionary, "rotationEnd");
    endSpinVariance = number(dictionary, "rotationEndVariance");
    life = number(dictionary, "particleLifespan");
    lifeVariance = number(dictionary, "particleLifespanVariance");
    // Emitting the full count once per lifespan keeps the population near its cap: 100 particles
    // living 2 seconds need 50 per second. A lifespan of 0 or less gives rate 0, and emit then
    // does nothing.
    emissionRate = life > 0 ? totalParticles / life : 0;
    // Only the exact value 1 selects radius mode; anything else, or no entry, means gravity. Just
    // the chosen mode's settings are read.
    emitterMode = number(dictionary, "emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    if (emitterMode == EmitterMode::Gravity)
        readGravityMode(dictionary);
    else
        readRadiusMode(dictionary);
    scheduleUpdate();
    return readTexture(dictionary, directory);
}

void ParticleSystemQuad::readColors(const Dictionary* dictionary)
{
    startColor = colorFor(dictionary, "startColor");
    startColorVariance = colorFor(dictionary, "startColorVariance");
    endColor = colorFor(dictionary, "finishColor");
    endColorVariance = colorFor(dictionary, "finishColorVariance");
}

void ParticleSystemQuad::readGravityMode(const Dictionary* dictionary)
{
    gravity = Point(number(dictionary, "gravityx"), number(dictionary, "gravityy"));
    speed = number(dictionary, "speed");
    speedVariance = number(dictionary, "speedVariance");
    radialAccel = number(dictionary, "radialAcceleration");
    radialAccelVariance = number(dictionary, "radialAccelVariance");
    tangentialAccel = number(dictionary, "tangentialAcceleration");
    tangentialAccelVariance = number(dictionary, "tangentialAccelVariance");
}

void ParticleSystemQuad::readRadiusMode(const Dictionary* dictionary)
{
    // The file's maximum radius is where particles start and its minimum is where they end, so
    // they normally spiral inwards.
    startRadius = number(dictionary, "maxRadius");
    startRadiusVariance = number(dictionary, "maxRadiusVariance");
    endRadius = number(dictionary, "minRadius");
    endRadiusVariance = number(dictionary, "minRadiusVariance");
    rotatePerSecond = number(dictionary, "rotatePerSecond");
    rotatePerSecondVariance = number(dictionary, "rotatePerSecondVariance");
}

bool ParticleSystemQuad::readTexture(const Dictionary* dictionary, const std::string& directory)
{
    const std::string name = dictionary->valueForKey("textureFileName")->getString();
    if (name.empty()) {
        log("ParticleSystemQuad: the particle dictionary names no texture");
        return false;
    }
    texture.reset(TextureCache::getInstance()->addImage(directory + name));
    if (!texture) {
        log("ParticleSystemQuad: cannot load the particle texture \"%s\"", (directory + name).c_str());
        return false;
    }
    return true;
}

// Lowering the total drops the particles at the end of the list at once. Reserving the full count
// here keeps emission from reallocating the list.
void ParticleSystemQuad::setTotalParticles(unsigned total)
{
    totalParticles = total;
    if (particles.size() > total)
        particles.resize(total);
    particles.reserve(total);
}

// Scales a variance to either side of its base value: base 10 with variance 3 gives values from 7
// to 13.
float ParticleSystemQuad::random11()
{
    return std::uniform_real_distribution<float>(-1.f, 1.f)(random);
}

// Ends emission only; living particles play out in later updates. Clearing the counter discards
// time already saved towards the next particle.
void ParticleSystemQuad::stopSystem()
{
    active = false;
    elapsed = duration;
    emitCounter = 0;
}

void ParticleSystemQuad::resetSystem()
{
    active = true;
    elapsed = 0;
    emitCounter = 0;
    particles.clear();
}

void ParticleSystemQuad::addParticle()
{
    Particle p;
    p.timeToLive = std::max(0.f, life + lifeVariance * random11());
    p.position = Point(positionVariance.x * random11(), positionVariance.y * random11());
    // The emitter's world position at birth, which draw adds to the position of free particles so
    // that they do not follow a moving emitter.
    p.origin = convertToWorldSpace(Point());
    Color4F start(clamp01(startColor.r + startColorVariance.r * random11()),
        clamp01(startColor.g + startColorVariance.g * random11()), clamp01(startColor.b + startColorVariance.b * random11()),
        clamp01(startColor.a + startColorVariance.a * random11()));
    Color4F end(clamp01(endColor.r + endColorVariance.r * random11()), clamp01(endColor.g + endColorVariance.g * random11()),
        clamp01(endColor.b + endColorVariance.b * random11()), clamp01(endColor.a + endColorVariance.a * random11()));
    // Keeps the divisions below finite when the particle has no life. Such a particle is removed
    // by its first advance, before these rates are applied.
    const float lifeTime = std::max(p.timeToLive, 1e-6f);
    p.color = start;
    // Rates are per second: red going from 1 to 0 over 2 seconds changes by -0.5.
    p.deltaColor = Color4F((end.r - start.r) / lifeTime, (end.g - start.g) / lifeTime, (end.b - start.b) / lifeTime,
        (end.a - start.a) / lifeTime);
    p.size = std::max(0.f, startSize + startSizeVariance * random11());
    // "Same as start" refers to this particle's own randomised size, so its size change is exactly
    // 0.
    const float endingSize = endSize == kSameAsStart ? p.size : std::max(0.f, endSize + endSizeVariance * random11());
    p.deltaSize = (endingSize - p.size) / lifeTime;
    p.rotation = startSpin + startSpinVariance * random11();
    p.deltaRotation = (endSpin + endSpinVariance * random11() - p.rotation) / lifeTime;
    const float direction = (angle + angleVariance * random11()) * kRadiansPerDegree;
    if (emitterMode == EmitterMode::Gravity) {
        const float velocity = speed + speedVariance * random11();
        p.direction = Point(std::cos(direction), std::sin(direction)) * velocity;
        p.radialAccel = radialAccel + radialAccelVariance * random11();
        p.tangentialAccel = tangentialAccel + tangentialAccelVariance * random11();
    } else {
        // In radius mode the position set above is not used: advance runs in the same update and
        // replaces it from the angle and radius.
        p.radius = startRadius + startRadiusVariance * random11();
        const float ending = endRadius == kSameAsStart ? p.radius : endRadius + endRadiusVariance * random11();
        p.deltaRadius = (ending - p.radius) / lifeTime;
        p.angle = direction;
        // Stored in radians per second despite the field's name, since advance adds it to an angle
        // in radians.
        p.degreesPerSecond = (rotatePerSecond + rotatePerSecondVariance * random11()) * kRadiansPerDegree;
    }
    particles.push_back(p);
}

void ParticleSystemQuad::emit(float dt)
{
    if (!active || emissionRate <= 0)
        return;
    const float interval = 1 / emissionRate;
    // No time is saved while the emitter is full; otherwise a burst would follow as soon as places
    // came free.
    if (particles.size() < totalParticles)
        emitCounter += dt;
    // The remainder carries over to the next frame. At 50 per second the interval is 0.02, so a dt
    // of 0.05 emits two particles and leaves 0.01.
    while (particles.size() < totalParticles && emitCounter > interval) {
        addParticle();
        emitCounter -= interval;
    }
    elapsed += dt;
    if (duration != kDurationInfinity && duration < elapsed)
        stopSystem();
}

// Moves one particle by dt and returns false once its life has run out, which tells update to
// erase it.
bool ParticleSystemQuad::advance(Particle& p, float dt)
{
    p.timeToLive -= dt;
    if (p.timeToLive <= 0)
        return false;
    if (emitterMode == EmitterMode::Gravity) {
        const float distance = p.position.length();
        // A particle exactly on the emitter has no outward direction, so it gets zero vectors and
        // only gravity acts on it.
        const Point radial = distance > 0 ? p.position / distance : Point();
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Point tangential(-radial.y, radial.x);
        // Here direction is a velocity, updated before the position. With gravity (0, -100), dt
        // 0.1 and no other acceleration, (0, 50) becomes (0, 40) and the particle rises by 4.
        p.direction += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity) * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The minus signs put angle 0 to the left of the emitter: radius 50 gives (-50, 0).
        p.position = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
        p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

void ParticleSystemQuad::update(float dt)
{
    emit(dt);
    particles.erase(std::remove_if(particles.begin(), particles.end(), [&](Particle& p) { return !advance(p, dt); }),
        particles.end());
    // Waits for the last particle, so a stopped effect fades out naturally before its node goes.
    if (!active && particles.empty() && autoRemoveOnFinish) {
        unscheduleUpdate();
        // Has to stay the last step: the parent may hold the last reference, so removal can
        // destroy this object.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (!texture || particles.empty())
        return;
    const bool premultiply = blendFunc.src == BlendFunc::kOne;
    const float opacity = getDisplayedOpacity() / 255.f;
    std::vector<Quad> quads(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        // Free particles stay where they left the emitter; grouped ones follow it.
        const Point centre = positionType == PositionType::Free ? p.origin + p.position : transform.apply(p.position);
        const float half = p.size / 2;
        // Rotation is clockwise in degrees, while cos and sin turn counter-clockwise with y up,
        // hence the minus.
        const float radians = -p.rotation * kRadiansPerDegree;
        // Half the side is folded into both terms, so the corners are plain sums. Size 10
        // unrotated gives c = 5 and s = 0, placing the corners 5 from the centre on each axis.
        const float c = std::cos(radians) * half, s = std::sin(radians) * half;
        Quad& q = quads[i];
        q.bottomLeft.x = centre.x - c + s, q.bottomLeft.y = centre.y - s - c;
        q.bottomRight.x = centre.x + c + s, q.bottomRight.y = centre.y + s - c;
        q.topLeft.x = centre.x - c - s, q.topLeft.y = centre.y - s + c;
        q.topRight.x = centre.x + c - s, q.topRight.y = centre.y + s + c;
        // v runs downwards, from 0 at the quad's top to 1 at its bottom.
        q.bottomLeft.u = 0, q.bottomLeft.v = 1, q.bottomRight.u = 1, q.bottomRight.v = 1;
        q.topLeft.u = 0, q.topLeft.v = 0, q.topRight.u = 1, q.topRight.v = 0;
        // The node's opacity scales alpha before any premultiplying, so fading the node also dims
        // the colour channels in the premultiplied case.
        Color4B colour(uint8_t(clamp01(p.color.r) * 255), uint8_t(clamp01(p.color.g) * 255),
            uint8_t(clamp01(p.color.b) * 255), uint8_t(clamp01(p.color.a) * opacity * 255));
        q.setColor(premultiply ? premultiplied(colour) : colour);
    }
    renderer.drawQuads(quads.data(), quads.size(), texture.get(), blendFunc);
}

} // namespace engine
