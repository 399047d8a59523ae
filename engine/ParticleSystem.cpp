// Particle emission, motion and drawing.
#include "engine/ParticleSystem.h"

#include <cmath>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Emits, moves and draws the particles of one node. The factories all end in initWithConfig, which
// schedules update; each update first adds the particles that are due, then ages, moves or drops
// those in the pool, and draw turns the pool into triangles. The random choices are made once, at
// emission, and stored as start values and per-second changes, so moving a particle is plain
// arithmetic. The pool never grows past config_.maxParticles through emission.
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float kShortestLife = 1e-3f; // keeps the per-second deltas finite

// A function-local static is set up on first use, so the sequence is ready even for a system made
// during static initialisation. Returning a reference lets setDefaultSeed and initWithConfig share
// the one counter.
std::uint64_t& seedSequence() {
    static std::uint64_t next = 1;
    return next;
}

Color4F clampColor(const Color4F& c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

} // namespace

// Affects systems made afterwards: after a call with 5, the next ones get seeds 5, 6 and 7.
void ParticleSystem::setDefaultSeed(std::uint64_t seed) {
    seedSequence() = seed;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto plist = loadPlistFile(plistFile);
    if (!plist)
        return nullptr;
    std::string error;
    // The directory comes from the path where the plist was found, not from the name asked for, so
    // its texture is looked up beside it.
    const std::string fullPath = FileUtils::getInstance().findFile(plistFile);
    auto config = ParticleConfig::fromPlist(*plist, FileUtils::directoryOf(fullPath), error);
    if (!config) {
        std::fprintf(stderr, "particles: %s: %s\n", plistFile.c_str(), error.c_str());
        return nullptr;
    }
    Texture2D* texture =
        config->textureFile.empty() ? nullptr : TextureCache::getInstance().addImage(config->textureFile);
    return createWithConfig(*config, texture);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    auto* system = new ParticleSystem();
    return autoreleased(system, system->initWithConfig(config, texture));
}

ParticleSystem* ParticleSystem::createRadialSparkle(Texture2D* texture) {
    return createWithConfig(ParticleConfig::radialSparkle(), texture);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init())
        return false;
    // The post-increment gives each system its own seed, so two made from the same config do not
    // emit identical particles.
    random_.reseed(seedSequence()++);
    setConfig(config);
    texture_ = texture;
    // The source position is applied only here; a later setConfig does not move the node.
    setPosition(config.sourcePosition);
    scheduleUpdate();
    return true;
}

void ParticleSystem::setConfig(const ParticleConfig& config) {
    config_ = config;
    // This replaces a rate given through setEmissionRate, so that call has to follow setConfig to
    // last.
    emissionRate_ = config.emissionRate();
    // A smaller pool cuts the tail at once: going from 100 to 40 drops 60 particles. The reserve
    // below then lets emission fill the pool without reallocating.
    if (static_cast<int>(particles_.size()) > config_.maxParticles)
        particles_.resize(config_.maxParticles);
    particles_.reserve(config_.maxParticles);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// The random stream is not reseeded, so the new run differs from the first one; call setRandomSeed
// as well for a repeat.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Each channel takes its own random number, so the hue varies and not just the brightness.
Color4F ParticleSystem::varyColor(const Color4F& value, const Color4F& variance) {
    return clampColor({vary(value.r, variance.r), vary(value.g, variance.g), vary(value.b, variance.b),
                       vary(value.a, variance.a)});
}

// The order of the random draws is part of the result: adding, removing or moving one changes what
// a given seed produces from there on. The lifetime has to be drawn first, since the per-second
// changes divide by it.
void ParticleSystem::emitParticle(const Vec2& origin) {
    Particle p;
    const ParticleConfig& c = config_;
    // A lifespan of 0.2 with variance 0.5 can be drawn as -0.3; the floor lifts it to 0.001, so
    // the divisions below never meet zero.
    p.timeToLive = std::max(kShortestLife, vary(c.lifespan, c.lifespanVariance));
    // Start points fill a rectangle around the origin, not an ellipse. Braces evaluate left to
    // right, which fixes x before y in the random stream.
    p.position = {c.sourcePositionVariance.x * random_.signedUnit(),
                  c.sourcePositionVariance.y * random_.signedUnit()};
    p.origin = origin;

    p.color = varyColor(c.startColor, c.startColorVariance);
    const Color4F end = varyColor(c.finishColor, c.finishColorVariance);
    // Alpha going from 1 to 0 over half a second gives -2 per second.
    p.deltaColor = {(end.r - p.color.r) / p.timeToLive, (end.g - p.color.g) / p.timeToLive,
                    (end.b - p.color.b) / p.timeToLive, (end.a - p.color.a) / p.timeToLive};

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    const float endSize =
        c.finishSize == -1 ? p.size : std::max(0.0f, vary(c.finishSize, c.finishSizeVariance));
    p.deltaSize = (endSize - p.size) / p.timeToLive;

    p.rotation = vary(c.rotationStart, c.rotationStartVariance);
    p.deltaRotation = (vary(c.rotationEnd, c.rotationEndVariance) - p.rotation) / p.timeToLive;

    const float angle = vary(c.angle, c.angleVariance) * kDegreesToRadians;
    if (c.mode == EmitterMode::Gravity) {
        // When the variance exceeds the speed the result can be negative, which sends the particle
        // the opposite way.
        p.direction = Vec2::forAngle(angle) * vary(c.speed, c.speedVariance);
        p.radialAccel = vary(c.radialAcceleration, c.radialAccelVariance);
        p.tangentialAccel = vary(c.tangentialAcceleration, c.tangentialAccelVariance);
    } else {
        p.radius = vary(c.maxRadius, c.maxRadiusVariance);
        p.deltaRadius = (vary(c.minRadius, c.minRadiusVariance) - p.radius) / p.timeToLive;
        p.angle = angle;
        // The product is in radians per second, the unit of p.angle, so advanceParticle can add it
        // directly.
        p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kDegreesToRadians;
    }
    particles_.push_back(p);
}

void ParticleSystem::advanceParticle(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        // Positions are offsets from the emission origin, so this points outward and a negative
        // radialAccel pulls back in. The tangential axis is a quarter turn counter-clockwise from
        // it.
        const Vec2 radial = p.position.normalized();
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity is updated before position: from rest, with gravity -100 and a step of 0.1,
        // direction becomes -10 and the particle moves by -1 in that same step.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The minus sign puts the particle on the side of the origin opposite its angle.
        p.position = Vec2::forAngle(p.angle) * -p.radius;
    }
    // No clamp is needed in the step: both end colours were clamped at emission, and a particle is
    // dropped before it passes its end.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        const float interval = 1.0f / emissionRate_;
        const int capacity = config_.maxParticles;
        // Time is not banked while the pool is full; otherwise freed places would be refilled in a
        // burst.
        if (static_cast<int>(particles_.size()) < capacity)
            emitCounter_ += dt;
        if (emitCounter_ >= interval) {
            // One origin serves every particle emitted in this step; it stays zero for Grouped.
            Vec2 origin;
            if (positionType_ == ParticlePositionType::Free)
                origin = nodeToWorldTransform().apply(Vec2{});
            else if (positionType_ == ParticlePositionType::Relative)
                origin = getPosition();
            // At 50 per second the interval is 0.02, so a step of 0.05 from an empty counter emits
            // two and carries 0.01 over to the next step.
            while (static_cast<int>(particles_.size()) < capacity && emitCounter_ >= interval) {
                emitParticle(origin);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        if (config_.duration != -1 && elapsed_ >= config_.duration)
            stopSystem();
    }

    // The index stays put after a removal, because the last particle has moved into that place and
    // still has to be aged. Particles emitted above are aged by this step too.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advanceParticle(p, dt);
            ++i;
        } else {
            p = particles_.back(); // order among particles does not matter
            particles_.pop_back();
        }
    }

    if (autoRemoveOnFinish_ && !active_ && particles_.empty() && getParent()) {
        // Removed during its own update: the pool keeps it alive to the end of the step.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty())
        return;
    const Color4B tint = getDisplayedColor4B();
    // Each particle's centre in world space, by where its emission origin lives.
    AffineTransform originToWorld = nodeToWorld; // Grouped: the origin is the node's own
    // Free origins are already in world space. For Relative, going from parent to node and then to
    // world cancels the node's own transform, leaving parent to world.
    if (positionType_ == ParticlePositionType::Free)
        originToWorld = AffineTransform::identity();
    else if (positionType_ == ParticlePositionType::Relative)
        originToWorld = parentToNodeTransform().then(nodeToWorld);

    vertices_.clear();
    vertices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        // The origin is transformed as a point, the offset as a vector without translation. Moving
        // the node therefore leaves Free particles in place, while turning or scaling it still
        // acts on their offsets.
        const Vec2 centre = originToWorld.apply(p.origin) + nodeToWorld.applyToVector(p.position);
        const float half = p.size * 0.5f;
        // Clockwise rotation in degrees, then the node's own rotation and scale.
        const Vec2 right = nodeToWorld.applyToVector(Vec2{half, 0}.rotated(-p.rotation * kDegreesToRadians));
        const Vec2 up = nodeToWorld.applyToVector(Vec2{0, half}.rotated(-p.rotation * kDegreesToRadians));
        // The tint runs from 0 to 255, so a white, opaque node leaves the particle colour
        // unchanged.
        const Color4B color = Color4F{p.color.r * tint.r / 255.0f, p.color.g * tint.g / 255.0f,
                                      p.color.b * tint.b / 255.0f, p.color.a * tint.a / 255.0f}
                                  .toColor4B();
        const Vertex bl{centre - right - up, {0, 1}, color};
        const Vertex br{centre + right - up, {1, 1}, color};
        const Vertex tl{centre - right + up, {0, 0}, color};
        const Vertex tr{centre + right + up, {1, 0}, color};
        // Two triangles share the diagonal from br to tl and are listed in the same winding
        // direction.
        vertices_.insert(vertices_.end(), {bl, br, tl, br, tr, tl});
    }
    // One call is enough because all particles of a system share a texture and a blend mode.
    renderer.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                           config_.blend);
}

} // namespace engine
