// A busy effects frame: 4 particle systems of 200 particles, 10 motion streaks and 300
// rotated 56 px sprites, drawn into the offscreen frame (full size, and a tiny one where
// the engine's own cost shows), and one simulation step of the same scene.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/Director.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlPixels.h"

namespace {

using namespace engine;

constexpr int kSystems = 4;
constexpr int kParticles = 200;
constexpr int kStreaks = 10;
constexpr int kSprites = 300;

// A soft white disc of `size` pixels.
RefPtr<Texture2D> disc(int size) {
    // The 32-bit format lets each row be written as Uint32 values, while the start of a row is
    // found through pitch, which counts bytes and may include padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            // Distance from the disc's centre to the pixel's centre, as a fraction of the radius:
            // about 0 in the middle, 1 at the rim and above 1 in the corners.
            const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
            // Alpha falls off linearly from the middle. For size 32, pixel (16, 16) has d of about
            // 0.044 and alpha 243. The max keeps the corners at 0, since a negative float must not
            // be cast to Uint8.
            row[x] =
                SDL_MapRGBA(surface->format, 255, 255, 255, static_cast<Uint8>(255 * std::max(0.0f, 1 - d)));
        }
    }
    RefPtr<Texture2D> texture = Texture2D::createWithPixels(*pixelsOfSurface(surface));
    SDL_FreeSurface(surface);
    return texture;
}

// Holds plain pointers and owns no node, so the streaks may be moved only while the scene that
// contains them is alive.
struct EffectsScene {
    Scene* scene = nullptr;
    std::vector<MotionStreak*> streaks;
    float time = 0;

    // Streaks circle about points on a grid, 20 points a step.
    void moveStreaks(float dt) {
        time += dt;
        for (std::size_t i = 0; i < streaks.size(); ++i) {
            // Ten streaks put the centres at x = 140 to 1130, so circles of radius 60 stay within
            // the 1280 points of width. Adding i to the angle keeps the streaks out of phase with
            // one another.
            const Vec2 centre{140 + 110.0f * i, 360};
            streaks[i]->setPosition(centre + Vec2::forAngle(time * 8 + i) * 60);
        }
    }
};

EffectsScene buildScene(Texture2D* spriteTexture, Texture2D* particleTexture) {
    EffectsScene effects;
    effects.scene = Scene::create();
    // The fixed seed gives the same layout on each run, so timings can be compared.
    std::mt19937 random(777);
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720), angle(0, 360);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(spriteTexture);
        sprite->setPosition(x(random), y(random));
        sprite->setRotation(angle(random));
        effects.scene->addChild(sprite);
    }
    ParticleConfig config = ParticleConfig::radialSparkle();
    config.maxParticles = kParticles;
    for (int i = 0; i < kSystems; ++i) {
        ParticleSystem* system = ParticleSystem::createWithConfig(config, particleTexture);
        system->setPosition(200 + 300.0f * i, 500);
        // The z-orders 1 and 2 put the particles over the sprites and the streaks over both.
        effects.scene->addChild(system, 1);
    }
    for (int i = 0; i < kStreaks; ++i) {
        MotionStreak* streak = MotionStreak::create(0.3f, 5, 30, {255, 200, 120}, particleTexture);
        effects.scene->addChild(streak, 2);
        effects.streaks.push_back(streak);
    }
    return effects;
}

std::unique_ptr<HeadlessBackend> backendOfSize(const benchmark::State& state) {
    BackendOptions options;
    // Reads both benchmark arguments, so a benchmark calling this must be registered with a width
    // and a height through Args.
    options.frameSize = Size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    return HeadlessBackend::create(options);
}

// Runs the scene until every system is full and every streak is as long as it gets.
void warmUp(EffectsScene& effects) {
    // 120 steps of 1/60 s make two seconds. The scene must already be running, as it is the
    // director that steps it.
    for (int i = 0; i < 120; ++i) {
        effects.moveStreaks(1.0f / 60);
        Director::getInstance()->step();
    }
}

void BM_DrawEffectsFrame(benchmark::State& state) {
    auto backend = backendOfSize(state);
    RefPtr<Texture2D> ball = disc(56), dot = disc(32);
    EffectsScene effects = buildScene(ball, dot);
    Director::getInstance()->runWithScene(effects.scene);
    warmUp(effects);
    for (auto _ : state) {
        // Nothing moves between iterations, so the same warmed-up frame is drawn each time and
        // only drawing is timed.
        backend->renderFrame();
        // SDL may queue render commands; flushing inside the loop makes their execution count in
        // the measured time.
        SDL_RenderFlush(backend->renderer().sdlRenderer());
    }
    state.counters["triangles"] = backend->renderer().frameStats().triangles;
    state.counters["batches"] = backend->renderer().frameStats().batches;
    // The director is shared by the benchmarks, so its scene is dropped before the next one
    // starts, and after the counters are read.
    Director::purge();
}

void BM_StepEffectsScene(benchmark::State& state) {
    RefPtr<Texture2D> ball = disc(56), dot = disc(32);
    EffectsScene effects = buildScene(ball, dot);
    Director::getInstance()->runWithScene(effects.scene);
    warmUp(effects);
    for (auto _ : state) {
        // Moving the streaks is part of the timed work, since streaks standing still would not be
        // the same load.
        effects.moveStreaks(1.0f / 60);
        Director::getInstance()->step();
    }
    Director::purge();
}

} // namespace

BENCHMARK(BM_DrawEffectsFrame)->Args({1280, 720})->Args({128, 72})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepEffectsScene)->Unit(benchmark::kMicrosecond);
