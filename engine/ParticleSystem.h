// A particle emitter node: emits textured, tinted, spinning squares at a steady rate and
// moves them in gravity mode (speed, gravity, radial and tangential acceleration) or
// radius mode (orbiting while the radius shrinks or grows), from a ParticleConfig read
// from a particle .plist or built in. Drawn with one triangle list per system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ParticleConfig.h"
#include "engine/RandomStream.h"
#include "engine/RefPtr.h"

namespace engine {

class Texture2D;

// Where emitted particles live once they are out:
//   Free:     in the world; moving the emitter (or its parents) leaves them where they are.
//   Relative: in the emitter's parent; moving the emitter leaves them, moving the parent moves them.
//   Grouped:  in the emitter itself; they move with it.
enum class ParticlePositionType { Free, Relative, Grouped };

class ParticleSystem : public Node {
  public:
    // From a particle .plist found through FileUtils; its texture is named relative to the
    // plist's folder. nullptr (one line on stderr) when the file is missing or no
    // particle description. Emitting from the start.
    static ParticleSystem* create(const std::string& plistFile);
    // `texture` may be nullptr: the particles are then plain squares.
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);
    // The built-in radial sparkle (ParticleConfig::radialSparkle) with this texture.
    static ParticleSystem* createRadialSparkle(Texture2D* texture);

    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

    // Stops emitting; particles already out live their lives.
    void stopSystem();
    // Removes every particle and emits again from the start of the duration.
    void resetSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

    // Removes the node from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType getPositionType() const { return positionType_; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendAdditive(bool additive) {
        config_.blend = additive ? BlendMode::Additive : BlendMode::Normal;
    }
    bool isBlendAdditive() const { return config_.blend == BlendMode::Additive; }

    // Colours given to particles emitted from now on.
    void setStartColor(const Color4F& color) { config_.startColor = color; }
    void setStartColorVar(const Color4F& variance) { config_.startColorVariance = variance; }
    void setEndColor(const Color4F& color) { config_.finishColor = color; }
    void setEndColorVar(const Color4F& variance) { config_.finishColorVariance = variance; }
    void setDuration(float seconds) { config_.duration = seconds; }
    // Particles per second; by default maxParticles / lifespan.
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    // The whole description; changes apply to particles emitted afterwards (the pool
    // size at once).
    const ParticleConfig& getConfig() const { return config_; }
    void setConfig(const ParticleConfig& config);

    // Every system draws from its own random stream, seeded from an engine-wide sequence
    // when it is made; tests restart that sequence or seed one system.
    void setRandomSeed(std::uint64_t seed) { random_.reseed(seed); }
    static void setDefaultSeed(std::uint64_t seed);

    // One step: emit, then move every particle; run by the scheduler while the node runs.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    ParticleSystem() = default;

  private:
    struct Particle {
        Vec2 position; // from the emission origin
        Vec2 origin;   // emission origin: world (Free), parent (Relative) or zero (Grouped)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 direction;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    void emitParticle(const Vec2& origin);
    void advanceParticle(Particle& p, float dt) const;
    float vary(float value, float variance) { return value + variance * random_.signedUnit(); }
    Color4F varyColor(const Color4F& value, const Color4F& variance);

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    RandomStream random_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_; // rebuilt at each draw
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
};

} // namespace engine
