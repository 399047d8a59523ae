// What a particle emitter does, as read from a particle .plist (the common key set) or
// built in: emitter mode, emission, motion, size, spin and colour, each with its variance
// (a value v with variance w is drawn uniformly from v − w to v + w).
#pragma once

#include <optional>
#include <string>

#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {

class PlistValue;

enum class EmitterMode { Gravity = 0, Radius = 1 };

struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1; // seconds of emission; -1 emits until stopped
    EmitterMode mode = EmitterMode::Gravity;

    float angle = 90, angleVariance = 0; // degrees, counter-clockwise from +x
    float lifespan = 1, lifespanVariance = 0;
    Vec2 sourcePosition; // where the emitter node starts
    Vec2 sourcePositionVariance;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;

    // Radius mode: particles start at maxRadius and move to minRadius while turning.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0; // degrees

    float startSize = 16, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;      // -1: keeps its start size
    float rotationStart = 0, rotationStartVariance = 0; // degrees, clockwise
    float rotationEnd = 0, rotationEndVariance = 0;

    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};

    BlendMode blend = BlendMode::Normal;
    std::string textureFile; // as found through FileUtils; empty for none

    // Particles per second: enough to keep the pool full at the mean lifespan.
    float emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0; }

    // The description in a parsed plist; `plistDirectory` (e.g. "particles/") is put in
    // front of a relative texture name. nullopt with `error` set when it is no particle
    // description. Missing keys keep the defaults above.
    static std::optional<ParticleConfig> fromPlist(const PlistValue& root, const std::string& plistDirectory,
                                                   std::string& error);
    // GL blend factors as written in particle files: a destination of GL_ONE adds light.
    static BlendMode blendModeFor(int sourceFactor, int destinationFactor);

    // A round sparkle that swirls inward about its emitter and leaves a glowing trail when
    // the emitter moves (the path hint). Additive, emits until stopped.
    static ParticleConfig radialSparkle();
};

} // namespace engine
