// Particle systems: the particle .plist keys, emission counts over time with a seeded
// random stream, duration, stop and reset, auto-removal, and where particles are drawn
// for each position type.
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include <climits>

#include "CoreFixture.h"
#include "ResourceFixture.h"
#include "engine/Plist.h"
#include "engine/backend/HeadlessBackend.h"

namespace {

using engine::BlendMode;
using engine::EmitterMode;
using engine::ParticleConfig;
using engine::ParticlePositionType;
using engine::ParticleSystem;

// Tests particle descriptions on their way from plist text to a ParticleConfig, and then systems
// that run from such a configuration. The file tests write their plists and picture first and load
// them back, while the others build the configuration in code and need no files. Some systems are
// advanced directly with update() in steps of this length; others hang in a running scene and
// advance with step(), which auto-removal and drawing depend on. Particle counts are the main
// evidence, since single particles vary with the random stream.
constexpr float kStep = 1.0f / 60;

// The emission rate follows from the two arguments as maxParticles / lifespan. Duration keeps its
// default, which must outlast the five seconds that the emission test runs.
ParticleConfig steadyConfig(int maxParticles, float lifespan) {
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = lifespan;
    c.speed = 10;
    c.angleVariance = 180;
    return c;
}

// Takes just the key and value pairs, so a test can leave out a key or give it an unusable value
// and still have a well-formed plist.
std::string particlePlist(const std::string& entries) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>)" +
           entries + "</dict></plist>";
}

class ParticleFileTest : public enginetest::ResourceFixture {};

TEST_F(ParticleFileTest, ReadsEveryKeyOfTheDescription) {
    std::filesystem::create_directories(root / "pics" / "fx");
    writePicture("pics/fx/spark.png", 8, 8, {{{0, 0, 8, 8}, {255, 255, 255, 255}}});
    writeText("pics/fx/Spark.plist", particlePlist(R"(
        <key>maxParticles</key><integer>40</integer>
        <key>duration</key><real>0.5</real>
        <key>emitterType</key><integer>1</integer>
        <key>angle</key><real>45</real><key>angleVariance</key><real>10</real>
        <key>gravityx</key><real>3</real><key>gravityy</key><real>-9</real>
        <key>maxRadius</key><real>80</real><key>maxRadiusVariance</key><real>5</real>
        <key>minRadius</key><real>2</real><key>rotatePerSecond</key><real>90</real>
        <key>particleLifespan</key><real>0.8</real><key>particleLifespanVariance</key><real>0.2</real>
        <key>startParticleSize</key><real>12</real><key>finishParticleSize</key><real>-1</real>
        <key>rotationEnd</key><real>270</real><key>rotationEndVariance</key><real>30</real>
        <key>sourcePositionVariancex</key><real>7</real>
        <key>startColorRed</key><real>0.25</real><key>startColorVarianceAlpha</key><real>0.5</real>
        <key>finishColorBlue</key><real>0.75</real>
        <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
        <key>textureFileName</key><string>spark.png</string>)"));
    // The name omits the pics/ folder the files were written to, so this also relies on the
    // resource lookup to find them there.
    auto plist = engine::loadPlistFile("fx/Spark.plist");
    ASSERT_TRUE(plist);
    std::string error;
    // The second argument is the folder put before the texture name, which turns spark.png into
    // fx/spark.png.
    auto config = ParticleConfig::fromPlist(*plist, "fx/", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->maxParticles, 40);
    EXPECT_FLOAT_EQ(config->duration, 0.5f);
    EXPECT_EQ(config->mode, EmitterMode::Radius);
    EXPECT_FLOAT_EQ(config->angleVariance, 10);
    EXPECT_EQ(config->gravity, engine::Vec2(3, -9));
    EXPECT_FLOAT_EQ(config->maxRadiusVariance, 5);
    EXPECT_FLOAT_EQ(config->rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(config->lifespanVariance, 0.2f);
    // The negative size is kept as read and not raised to zero.
    EXPECT_FLOAT_EQ(config->finishSize, -1);
    EXPECT_FLOAT_EQ(config->rotationEndVariance, 30);
    EXPECT_FLOAT_EQ(config->sourcePositionVariance.x, 7);
    EXPECT_FLOAT_EQ(config->startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(config->startColorVariance.a, 0.5f);
    EXPECT_FLOAT_EQ(config->finishColor.b, 0.75f);
    EXPECT_EQ(config->blend, BlendMode::Additive);
    EXPECT_EQ(config->textureFile, "fx/spark.png");
    // The rate is derived, not read: 40 particles / 0.8 seconds = 50 per second.
    EXPECT_FLOAT_EQ(config->emissionRate(), 50);

    ParticleSystem* system = ParticleSystem::create("fx/Spark.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    // A width of 8 shows that the texture is the picture written above, found through the name in
    // the plist.
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
    EXPECT_TRUE(system->isBlendAdditive());
}

// Numbers beyond the int range clamp to it rather than overflow the cast.
TEST_F(ParticleFileTest, HugeNumbersClampToTheIntRange) {
    std::string error;
    // maxParticles has to be there, because a description without it is refused and the blend mode
    // could not be checked.
    auto plist = engine::parsePlist(particlePlist(R"(
        <key>maxParticles</key><integer>10</integer>
        <key>blendFuncDestination</key><real>1e99</real>
        <key>low</key><real>-1e99</real>)"),
                                    error);
    ASSERT_TRUE(plist) << error;
    EXPECT_EQ(plist->find("blendFuncDestination")->asInt(), INT_MAX);
    EXPECT_EQ(plist->find("low")->asInt(), INT_MIN);
    auto config = ParticleConfig::fromPlist(*plist, "", error);
    ASSERT_TRUE(config) << error;
    // The clamped number is not a blend factor that selects additive, so the mode falls back to
    // normal.
    EXPECT_EQ(config->blend, BlendMode::Normal);
}

TEST_F(ParticleFileTest, BlendFactorsChooseTheBlendMode) {
    // In these pairs the destination decides: 1 gives additive and 771 gives normal, whichever of
    // the two sources is used.
    struct Case {
        int source, destination;
        BlendMode expected;
    } cases[] = {{770, 771, BlendMode::Normal},
                 {770, 1, BlendMode::Additive},
                 {1, 1, BlendMode::Additive},
                 {1, 771, BlendMode::Normal}};
    for (const Case& c : cases)
        EXPECT_EQ(ParticleConfig::blendModeFor(c.source, c.destination), c.expected)
            << c.source << "/" << c.destination;
}

TEST_F(ParticleFileTest, BrokenOrMissingFilesGiveNothingAndOneLine) {
    writeText("pics/NoPool.plist", particlePlist("<key>duration</key><real>1</real>"));
    // A pool this large is refused outright, not cut down to a limit.
    writeText("pics/Huge.plist", particlePlist("<key>maxParticles</key><integer>99999999</integer>"));
    writeText("pics/Garbage.plist", "not xml at all");
    for (const char* name : {"NoPool.plist", "Huge.plist", "Garbage.plist", "Absent.plist"}) {
        ParticleSystem* system = nullptr;
        // The count must be exactly one, so a failure is neither silent nor reported again by a
        // second layer.
        EXPECT_EQ(stderrLines([&] { system = ParticleSystem::create(name); }), 1) << name;
        EXPECT_EQ(system, nullptr) << name;
    }
}

class ParticleSystemTest : public enginetest::CoreFixture {};

TEST_F(ParticleSystemTest, EmitsAtMaxParticlesOverLifespan) {
    ParticleSystem* system = ParticleSystem::createWithConfig(steadyConfig(100, 2), nullptr);
    // Full means nearly 100: a particle ages already in the step that emits it.
    struct Checkpoint {
        // Steps are totals since the start. The rate is 100 / 2 = 50 per second, so 30 steps (half
        // a second) give 25 particles. From 120 steps on, the oldest expire as fast as new ones
        // appear, and the count levels off.
        int steps;
        int count;
        int tolerance;
    } checkpoints[] = {{30, 25, 1}, {60, 50, 1}, {90, 75, 1}, {150, 99, 2}, {300, 99, 2}};
    // Carried across the checkpoints, so the second one runs only the 30 steps still lacking to
    // reach 60.
    int done = 0;
    for (const Checkpoint& c : checkpoints) {
        for (; done < c.steps; ++done)
            system->update(kStep);
        EXPECT_NEAR(system->getParticleCount(), c.count, c.tolerance) << "after " << c.steps << " steps";
    }
}

TEST_F(ParticleSystemTest, SameSeedSameSystem) {
    ParticleConfig config = steadyConfig(60, 1);
    config.lifespanVariance = 0.8f; // counts now depend on the random draws
    auto counts = [&](std::uint64_t seed) {
        ParticleSystem* system = ParticleSystem::createWithConfig(config, nullptr);
        // The seed must be set before the first update, so that no random number has been drawn
        // from another stream.
        system->setRandomSeed(seed);
        std::vector<int> out;
        // Three seconds at a lifespan of about 1 ± 0.8 leave time for many particles to expire,
        // which is where the seeds make the counts differ.
        for (int i = 0; i < 180; ++i) {
            system->update(kStep);
            out.push_back(system->getParticleCount());
        }
        return out;
    };
    EXPECT_EQ(counts(7), counts(7));
    EXPECT_NE(counts(7), counts(8));

    ParticleSystem::setDefaultSeed(42);
    ParticleSystem* first = ParticleSystem::createWithConfig(config, nullptr);
    // Set again just before the second creation, so both systems start from the same seed and must
    // agree after each step.
    ParticleSystem::setDefaultSeed(42);
    ParticleSystem* again = ParticleSystem::createWithConfig(config, nullptr);
    for (int i = 0; i < 120; ++i) {
        first->update(kStep);
        again->update(kStep);
        ASSERT_EQ(first->getParticleCount(), again->getParticleCount());
    }
}

TEST_F(ParticleSystemTest, DurationStopStartAndAutoRemoval) {
    ParticleConfig config = steadyConfig(30, 0.5f);
    config.duration = 1;
    ParticleSystem* system = ParticleSystem::createWithConfig(config, nullptr);
    system->setAutoRemoveOnFinish(true);
    engine::Scene* scene = runScene();
    scene->addChild(system);

    // One second is 60 steps. Looking at 59 and then at 61 leaves a step of slack on both sides
    // for rounding in the summed time.
    step(59);
    EXPECT_TRUE(system->isActive());
    step(2);
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0);
    // Particles live half a second, or 30 steps, so 35 more let the last one expire. From here
    // only the scene is asked, since removal may have ended the system's life.
    step(35); // the last particles outlive the emission by their lifespan
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    ParticleSystem* manual = ParticleSystem::createWithConfig(steadyConfig(30, 0.5f), nullptr);
    scene->addChild(manual);
    step(20);
    manual->stopSystem();
    // After the stop nothing new is emitted, so the count may stay or fall but not rise.
    const int left = manual->getParticleCount();
    step(1);
    EXPECT_LE(manual->getParticleCount(), left);
    // Together with the step before, this exceeds the 30 steps a particle lives, so the system is
    // empty but still attached, and resetSystem() can start it again.
    step(40);
    EXPECT_EQ(manual->getParticleCount(), 0);
    EXPECT_EQ(manual->getParent(), scene); // not asked to remove itself
    manual->resetSystem();
    EXPECT_TRUE(manual->isActive());
    step(10);
    EXPECT_GT(manual->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RadialSparkleIsAnAdditiveEndlessEmitter) {
    ParticleSystem* sparkle = ParticleSystem::createRadialSparkle(nullptr);
    EXPECT_TRUE(sparkle->isBlendAdditive());
    // A duration of -1 means no end, which the ten seconds of updates below confirm.
    EXPECT_EQ(sparkle->getConfig().duration, -1);
    for (int i = 0; i < 600; ++i)
        sparkle->update(kStep);
    EXPECT_TRUE(sparkle->isActive());
    // More than half the pool should be in use once emission has settled, and the pool size
    // remains the upper limit.
    EXPECT_GT(sparkle->getParticleCount(), sparkle->getConfig().maxParticles / 2);
    EXPECT_LE(sparkle->getParticleCount(), sparkle->getConfig().maxParticles);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhereParticlesStay) {
    auto backend = engine::HeadlessBackend::create({});
    ASSERT_NE(backend, nullptr);
    ParticleConfig still;
    // With a pool of one, the first particle blocks further ones for its whole lifespan, so just
    // one position can light up.
    still.maxParticles = 1;
    still.lifespan = 100; // one particle that stays where it was born
    still.startSize = 20;
    // Equal start and finish colours keep the particle from fading, so the probe can expect full
    // red.
    still.finishColor = still.startColor;
    struct Case {
        ParticlePositionType type;
        bool followsEmitter;
        bool followsParent;
    } cases[] = {{ParticlePositionType::Free, false, false},
                 {ParticlePositionType::Relative, false, true},
                 {ParticlePositionType::Grouped, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case needs a clean start, as a particle left from an earlier one could colour the
        // probed pixels.
        reset();
        engine::Node* parent = engine::Node::create();
        ParticleSystem* system = ParticleSystem::createWithConfig(still, nullptr);
        // The derived rate would be 1 / 100 per second, far too slow for the two steps below; 60
        // per second is one per step.
        system->setEmissionRate(60);
        system->setPositionType(c.type);
        system->setPosition(200, 200);
        parent->addChild(system);
        runScene()->addChild(parent);
        step(2);
        // Both moves come after the birth and no step follows, so the picture shows only how the
        // position type maps an existing particle.
        system->setPosition(400, 200); // the emitter moves right by 200
        parent->setPosition(0, 200);   // its parent moves up by 200
        backend->renderFrame();
        // Born at design (200, 200); frame row = 720 − y.
        const int x = 200 + (c.followsEmitter ? 200 : 0);
        const int y = 200 + (c.followsParent ? 200 : 0);
        // Free stays at (200, 200), row 520; Relative goes up with the parent to (200, 400), row
        // 320; Grouped follows both to (400, 400), row 320.
        EXPECT_EQ(backend->pixelAt(x, 720 - y).r, 255);
        // The same row in the other column must be dark, which rules out a particle drawn at the
        // wrong end of the emitter's move.
        EXPECT_EQ(backend->pixelAt(c.followsEmitter ? 200 : 400, 720 - y).r, 0);
    }
}

} // namespace
