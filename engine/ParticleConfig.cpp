// Reading particle descriptions from property lists, and the built-in sparkle.
#include "engine/ParticleConfig.h"

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/SaturatingInt.h"

namespace engine {

namespace {

// Turns a parsed property list into a ParticleConfig and also builds one preset in code. Reading
// goes key by key through two helpers that take a fallback, so a sparse file still gives a full
// description. Just three things refuse a file: no maxParticles in a dictionary, a pool size out
// of range, or a texture name outside the resource folder. A refusal returns nullopt with its
// reason in error, and no state is kept between calls.
constexpr int kGlOne = 1;
constexpr int kMaxParticleLimit = 100000; // a pool larger than this is a broken file

// The fallback serves both for a missing key and for a value that has no numeric reading. Since
// asNumber also parses strings, a file that writes 12.5 as a string still gives 12.5.
float number(const PlistValue& root, const char* key, float fallback) {
    const PlistValue* value = root.find(key);
    return value ? static_cast<float>(value->asNumber(fallback)) : fallback;
}

// Each channel falls back alone: with prefix startColor, a file holding just startColorRed changes
// red and keeps the other three from the fallback.
Color4F color(const PlistValue& root, const std::string& prefix, const Color4F& fallback) {
    return {number(root, (prefix + "Red").c_str(), fallback.r),
            number(root, (prefix + "Green").c_str(), fallback.g),
            number(root, (prefix + "Blue").c_str(), fallback.b),
            number(root, (prefix + "Alpha").c_str(), fallback.a)};
}

} // namespace

BlendMode ParticleConfig::blendModeFor(int sourceFactor, int destinationFactor) {
    (void)sourceFactor; // GL_SRC_ALPHA or GL_ONE alike: the destination decides
    // Any destination but 1 ends up Normal, so an unusual factor pair still draws: (770, 1) is
    // Additive, (770, 771) is Normal.
    return destinationFactor == kGlOne ? BlendMode::Additive : BlendMode::Normal;
}

std::optional<ParticleConfig>
ParticleConfig::fromPlist(const PlistValue& root, const std::string& plistDirectory, std::string& error) {
    // The key must be tested by presence, because reading it with the fallback 0 would pass the
    // range check below and yield an empty pool.
    if (!root.isDict() || !root.find("maxParticles")) {
        error = "not a particle description (no maxParticles)";
        return std::nullopt;
    }
    ParticleConfig c;
    const float maxParticles = number(root, "maxParticles", 0);
    // Written as a negated in-range test so that NaN, which fails both comparisons, is refused
    // too. It must come before the cast to int, which is undefined for a float out of range.
    // 100000 passes, 100001 does not.
    if (!(maxParticles >= 0 && maxParticles <= kMaxParticleLimit)) {
        error = "maxParticles out of range";
        return std::nullopt;
    }
    c.maxParticles = static_cast<int>(maxParticles);
    // Passing the field's own value as the fallback keeps the struct's initialisers as the one
    // place for defaults.
    c.duration = number(root, "duration", c.duration);
    // Only exactly 1 selects Radius; a missing key or any other number gives Gravity.
    c.mode = number(root, "emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.angle = number(root, "angle", c.angle);
    c.angleVariance = number(root, "angleVariance", c.angleVariance);
    c.lifespan = number(root, "particleLifespan", c.lifespan);
    c.lifespanVariance = number(root, "particleLifespanVariance", c.lifespanVariance);
    c.sourcePosition = {number(root, "sourcePositionx", 0), number(root, "sourcePositiony", 0)};
    c.sourcePositionVariance = {number(root, "sourcePositionVariancex", 0),
                                number(root, "sourcePositionVariancey", 0)};

    c.gravity = {number(root, "gravityx", 0), number(root, "gravityy", 0)};
    c.speed = number(root, "speed", c.speed);
    c.speedVariance = number(root, "speedVariance", c.speedVariance);
    c.radialAcceleration = number(root, "radialAcceleration", 0);
    c.radialAccelVariance = number(root, "radialAccelVariance", 0);
    c.tangentialAcceleration = number(root, "tangentialAcceleration", 0);
    c.tangentialAccelVariance = number(root, "tangentialAccelVariance", 0);

    c.maxRadius = number(root, "maxRadius", 0);
    c.maxRadiusVariance = number(root, "maxRadiusVariance", 0);
    c.minRadius = number(root, "minRadius", 0);
    c.minRadiusVariance = number(root, "minRadiusVariance", 0);
    c.rotatePerSecond = number(root, "rotatePerSecond", 0);
    c.rotatePerSecondVariance = number(root, "rotatePerSecondVariance", 0);

    c.startSize = number(root, "startParticleSize", c.startSize);
    c.startSizeVariance = number(root, "startParticleSizeVariance", 0);
    // A missing key leaves -1 here, which emitParticle takes as keeping the start size.
    c.finishSize = number(root, "finishParticleSize", c.finishSize);
    c.finishSizeVariance = number(root, "finishParticleSizeVariance", 0);
    c.rotationStart = number(root, "rotationStart", 0);
    c.rotationStartVariance = number(root, "rotationStartVariance", 0);
    c.rotationEnd = number(root, "rotationEnd", 0);
    c.rotationEndVariance = number(root, "rotationEndVariance", 0);

    c.startColor = color(root, "startColor", c.startColor);
    c.startColorVariance = color(root, "startColorVariance", c.startColorVariance);
    c.finishColor = color(root, "finishColor", c.finishColor);
    c.finishColorVariance = color(root, "finishColorVariance", c.finishColorVariance);

    // Without either key the destination is 771, which gives BlendMode::Normal, the struct's own
    // default.
    c.blend = blendModeFor(saturatingInt(number(root, "blendFuncSource", 770)),
                           saturatingInt(number(root, "blendFuncDestination", 771)));
    // asString gives an empty string for a value of another type, so such a value counts as no
    // texture and is not an error.
    if (const PlistValue* texture = root.find("textureFileName"); texture && !texture->asString().empty()) {
        const std::string& name = texture->asString();
        // The bare name is tested before the directory goes in front, and a refused name fails the
        // whole description.
        if (!FileUtils::isContainedName(name)) {
            error = "texture \"" + name + "\" lies outside the resource folder";
            return std::nullopt;
        }
        // No separator is added, so a non-empty plistDirectory has to end in a slash: particles/
        // and star.png give particles/star.png.
        c.textureFile = plistDirectory + name;
    }
    return c;
}

ParticleConfig ParticleConfig::radialSparkle() {
    ParticleConfig c;
    c.maxParticles = 120;
    c.duration = -1;
    c.mode = EmitterMode::Gravity;
    c.angle = 90;
    c.angleVariance = 180; // every direction
    // Lives run from 0.6 to 1.2 seconds, and emissionRate gives 120 / 0.9, about 133 particles per
    // second.
    c.lifespan = 0.9f;
    c.lifespanVariance = 0.3f;
    c.speed = 60;
    c.speedVariance = 20;
    c.radialAcceleration = -80;    // pulled back toward the centre...
    c.tangentialAcceleration = 40; // ...while turning, so the spray curls into petals
    c.tangentialAccelVariance = 10;
    c.startSize = 36;
    c.startSizeVariance = 10;
    c.finishSize = 8;
    c.finishSizeVariance = 4;
    c.rotationStart = 0;
    c.rotationStartVariance = 180;
    c.rotationEnd = 180;
    // Starts lie in -180 to 180 and ends in 0 to 360, so the turn over one life is between -180
    // and 540 degrees.
    c.rotationEndVariance = 180;
    c.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
    // Red is drawn from 0.9 to 1.1 and clamped to 1 at emission, so about half the particles start
    // at full red.
    c.startColorVariance = {0.1f, 0.1f, 0.2f, 0.1f};
    // Alpha ends at 0, so particles fade out before they are removed instead of vanishing
    // abruptly.
    c.finishColor = {1.0f, 0.5f, 0.15f, 0.0f};
    c.blend = BlendMode::Additive;
    return c;
}

} // namespace engine
