/*
 * Writes each particle effect as a property list plus the PNG it names. An effect is a constant
 * Emitter; a write function takes a copy, points it at its texture name, turns it into key and
 * value pairs through describe and saves the list and the picture side by side. Two pictures, a
 * coin and a spark, are drawn once and saved again under each effect's name. Success is gathered
 * in a flag that does not stop later writes.
 */
#include "Particles.h"

#include "Canvas.h"
#include "Files.h"
#include "Paint.h"
#include "Plist.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// Serves both as a colour and, in startVariance, as the spread of each channel.
struct Rgba {
    double r, g, b, a;
};

/// The emitter settings that differ between the effects; everything else has a neutral value.
struct Emitter {
    const char* texture;
    int maxParticles;
    double duration; ///< -1 emits forever
    double lifespan, lifespanVariance;
    double angle, angleVariance;
    double speed, speedVariance;
    double gravityX, gravityY;
    double positionVarianceX, positionVarianceY;
    double startSize, startSizeVariance, endSize;
    double rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance;
    Rgba start, startVariance, finish;
    bool additive;
    // The effects below leave these two out of their value lists, so they stay 0.
    double radialAccel = 0, tangentialAccel = 0;
};

// Writes a full set of keys, with zeros for what no effect varies. The spelling of the keys, such
// as the lower-case x in gravityx, is part of the format and must not be tidied up.
PlistValue describe(const Emitter& e)
{
    PlistValue p;
    const auto real = [&](const char* key, double v) { p.set(key, PlistValue::real(v)); };
    const auto color = [&](const char* prefix, const Rgba& c) {
        // The prefix is joined to a channel name, so startColor gives startColorRed,
        // startColorGreen and so on.
        const std::string k = prefix;
        real((k + "Red").c_str(), c.r);
        real((k + "Green").c_str(), c.g);
        real((k + "Blue").c_str(), c.b);
        real((k + "Alpha").c_str(), c.a);
    };
    real("angle", e.angle);
    real("angleVariance", e.angleVariance);
    // These are OpenGL blend factors. Source alpha (770) with one (1) adds overlapping sparks up
    // to a brighter light; one (1) with one minus source alpha (771) layers coins normally and
    // expects premultiplied colours.
    p.set("blendFuncSource", PlistValue::integer(e.additive ? 770 : 1));
    p.set("blendFuncDestination", PlistValue::integer(e.additive ? 1 : 771));
    real("duration", e.duration);
    p.set("emitterType", PlistValue::integer(0));
    color("startColor", e.start);
    color("startColorVariance", e.startVariance);
    color("finishColor", e.finish);
    color("finishColorVariance", {0, 0, 0, 0});
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVariance);
    real("finishParticleSize", e.endSize);
    real("finishParticleSizeVariance", 0);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    p.set("maxParticles", PlistValue::integer(e.maxParticles));
    real("maxRadius", 0);
    real("maxRadiusVariance", 0);
    real("minRadius", 0);
    real("minRadiusVariance", 0);
    real("particleLifespan", e.lifespan);
    real("particleLifespanVariance", e.lifespanVariance);
    real("radialAcceleration", e.radialAccel);
    real("radialAccelVariance", 0);
    real("rotatePerSecond", 0);
    real("rotatePerSecondVariance", 0);
    real("rotationStart", e.rotationStart);
    real("rotationStartVariance", e.rotationStartVariance);
    real("rotationEnd", e.rotationEnd);
    real("rotationEndVariance", e.rotationEndVariance);
    real("sourcePositionx", 0);
    real("sourcePositiony", 0);
    real("sourcePositionVariancex", e.positionVarianceX);
    real("sourcePositionVariancey", e.positionVarianceY);
    real("speed", e.speed);
    real("speedVariance", e.speedVariance);
    real("tangentialAcceleration", e.tangentialAccel);
    real("tangentialAccelVariance", 0);
    p.set("textureFileName", PlistValue::string(e.texture));
    return p;
}

Canvas coinTexture()
{
    Canvas c(48, 48);
    // The coin's edge reaches 23 + 21 * 1.08 = 45.7, so it stays within the 48 pixels; that is why
    // the centre is a pixel above the middle.
    coin(c.cr(), 24, 23, 21);
    return c;
}

// Drawn in pure white so that the emitter's start and finish colours alone decide the tint.
Canvas sparkTexture()
{
    Canvas c(32, 32);
    glow(c.cr(), 16, 16, 16, Color::hex(0xffffff));
    setColor(c.cr(), Color::hex(0xffffff));
    starPath(c.cr(), 16, 16, 15, 2.5, 4);
    cairo_fill(c.cr());
    return c;
}

// As a start colour, white leaves the painted gold of the coin unchanged.
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kNone{0, 0, 0, 0};

// Coins falling from the top edge and spinning (the win rains and the main menu's fountain).
constexpr Emitter kCoinRain{"coin_rain.png", 80, 2.5, 2.2, 0.5, 270, 8, 120, 60, 0, -420, 240, 0, 34, 8, 34, 0, 180,
    360, 360, kWhite, kNone, {1, 1, 1, 0.9}, false};
// The values follow the field order of Emitter, so a field inserted there shifts all these lists.
// Angle 90 is up and negative gravity pulls down: at speed 380 against 900 a coin rises about 380
// * 380 / 1800 = 80 units before it falls.
constexpr Emitter kCoinWater{"coin_water.png", 40, 0.6, 1.2, 0.3, 90, 30, 380, 80, 0, -900, 10, 0, 30, 6, 26, 0, 180,
    360, 360, kWhite, kNone, {1, 1, 1, 0.8}, false};
constexpr Emitter kCoinUpsideDown{"coin_upsidedown.png", 30, 0.8, 1.4, 0.3, 90, 60, 300, 60, 0, -600, 20, 0, 28, 6,
    24, 0, 90, 540, 180, kWhite, kNone, {1, 1, 1, 0.6}, false};
// Duration -1 keeps it emitting. Particles leave at angle 180, to the left, and cover about 90 *
// 0.6 = 54 units while they shrink from 26 to 4 and fade out, which forms the tail.
constexpr Emitter kComet{"comet.png", 120, -1, 0.6, 0.2, 180, 10, 90, 20, 0, 0, 4, 4, 26, 6, 4, 0, 0, 0, 0,
    {1, 0.85, 0.35, 1}, {0, 0.1, 0.1, 0}, {1, 0.3, 0.1, 0}, true};
constexpr Emitter kExplode{"explode.png", 150, 0.15, 0.9, 0.3, 90, 360, 260, 80, 0, -120, 6, 6, 30, 10, 6, 0, 0, 0, 0,
    {1, 0.8, 0.3, 1}, {0, 0.2, 0.2, 0}, {1, 0.2, 0.05, 0}, true};
// The start colour's variance of 0.4 in red, green and blue gives the sparks differing hues.
constexpr Emitter kFirework{"firework.png", 200, 0.25, 1.3, 0.3, 90, 360, 200, 30, 0, -160, 4, 4, 18, 6, 2, 0, 0, 0,
    0, {1, 0.9, 0.4, 1}, {0.4, 0.4, 0.4, 0}, {1, 0.3, 0.6, 0}, true};

// folder must end with a slash, as it is joined to the name directly.
bool writeEffect(const Output& out, const std::string& folder, const std::string& name, Emitter e, const Canvas& texture)
{
    const std::string textureName = name + ".png";
    // e is a copy, so the shared constant keeps its own texture name. The string must outlive the
    // describe call, which reads it through this pointer. The name carries no folder because the
    // picture lies beside the list.
    e.texture = textureName.c_str();
    bool ok = describe(e).writeFile(out.designPath(folder + name + ".plist"));
    makeParentFolder(out.designPath(folder + textureName));
    // The save stands before ok, so the picture is written even when the list failed.
    return texture.savePng(out.designPath(folder + textureName)) && ok;
}

/// The shared effects live in "Particles/" at the asset root, like the sounds and texts.
bool writeRootEffect(const Output& out, const std::string& name, Emitter e, const Canvas& texture)
{
    const std::string textureName = name + ".png";
    e.texture = textureName.c_str();
    bool ok = describe(e).writeFile(out.rootPath("Particles/" + name + ".plist"));
    makeParentFolder(out.rootPath("Particles/" + textureName));
    return texture.savePng(out.rootPath("Particles/" + textureName)) && ok;
}

} // namespace

bool writeParticles(const Output& out)
{
    const Canvas coins = coinTexture();
    const Canvas spark = sparkTexture();
    bool ok = true;
    // Each call stands to the left of ok; the other way round, the first failure would skip all
    // remaining effects.
    ok = writeRootEffect(out, "coin_upsidedown", kCoinUpsideDown, coins) && ok;
    ok = writeRootEffect(out, "coin_water", kCoinWater, coins) && ok;
    ok = writeRootEffect(out, "coin_rain", kCoinRain, coins) && ok;
    ok = writeRootEffect(out, "comet", kComet, spark) && ok;
    ok = writeRootEffect(out, "explode", kExplode, spark) && ok;
    ok = writeRootEffect(out, "firework", kFirework, spark) && ok;
    ok = writeEffect(out, "GameLayer/", "coin_rain", kCoinRain, coins) && ok;
    ok = writeEffect(out, "MainMenuLayer/", "coin_water", kCoinWater, coins) && ok;
    return ok;
}

} // namespace assetgen
