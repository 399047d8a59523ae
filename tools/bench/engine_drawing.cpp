// Drawing 2,000 rotated 56 px sprites from one atlas into the offscreen 1280 × 720 frame:
// through the engine (scene visit, batching, fit) and as a plain loop of the same
// SDL_RenderGeometry calls, one per quad, in turn. The small frame shrinks the rasterising
// so the per-sprite costs of the two paths show.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlPixels.h"

namespace {

using namespace engine;

constexpr int kSprites = 2000;
constexpr int kBall = 56;
constexpr int kFramesOnPage = 8;

struct Placement {
    Vec2 position;
    float rotation; // degrees, clockwise
    int frame;
};

std::vector<Placement> placements() {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720), angle(0, 360);
    std::vector<Placement> list;
    for (int i = 0; i < kSprites; ++i)
        list.push_back({{x(random), y(random)}, angle(random), i % kFramesOnPage});
    return list;
}

// One page with eight 56 px discs of different colours side by side.
RefPtr<Texture2D> atlasPage() {
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, kBall * kFramesOnPage, kBall, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int f = 0; f < kFramesOnPage; ++f) {
        for (int y = 0; y < kBall; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(page->pixels) + y * page->pitch);
            for (int x = 0; x < kBall; ++x) {
                const float d = std::hypot(x + 0.5f - kBall / 2.0f, y + 0.5f - kBall / 2.0f);
                const Uint8 alpha = d < kBall / 2.0f - 1 ? 255 : 0;
                row[f * kBall + x] = SDL_MapRGBA(page->format, 40 + f * 25, 200 - f * 20, 120, alpha);
            }
        }
    }
    RefPtr<Texture2D> texture = Texture2D::createWithPixels(*pixelsOfSurface(page));
    SDL_FreeSurface(page);
    return texture;
}

Rect frameRect(int frame) {
    return Rect(static_cast<float>(frame * kBall), 0, kBall, kBall);
}

std::unique_ptr<HeadlessBackend> backendOfSize(const benchmark::State& state) {
    BackendOptions options;
    options.frameSize = Size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    return HeadlessBackend::create(options);
}

// The engine's scene of the sprites, run by the director.
void runSpriteScene(const RefPtr<Texture2D>& page) {
    Scene* scene = Scene::create();
    for (const Placement& p : placements()) {
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(page, frameRect(p.frame)));
        sprite->setPosition(p.position);
        sprite->setRotation(p.rotation);
        scene->addChild(sprite);
    }
    Director::getInstance()->runWithScene(scene);
}

// The quads the engine would send for the sprites, in frame pixels.
std::vector<SDL_Vertex> plainQuads(const benchmark::State& state, const Texture2D& page) {
    const float scale = std::max(state.range(0) / 1280.0f, state.range(1) / 720.0f);
    const Vec2 origin{(state.range(0) - 1280 * scale) / 2, (state.range(1) + 720 * scale) / 2};
    std::vector<SDL_Vertex> quads;
    for (const Placement& p : placements()) {
        const float radians = -p.rotation * 3.14159265f / 180;
        const float c = std::cos(radians), s = std::sin(radians);
        const Rect r = frameRect(p.frame);
        const float u0 = r.getMinX() / page.getPixelsWide(), u1 = r.getMaxX() / page.getPixelsWide();
        const Vec2 local[4] = {{-28, -28}, {28, -28}, {-28, 28}, {28, 28}};
        const float us[4] = {u0, u1, u0, u1}, vs[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const Vec2 design{p.position.x + local[i].x * c - local[i].y * s,
                              p.position.y + local[i].x * s + local[i].y * c};
            quads.push_back({{origin.x + design.x * scale, origin.y - design.y * scale},
                             {255, 255, 255, 255},
                             {us[i], vs[i]}});
        }
    }
    return quads;
}

// The engine's frame and the plain loop's frame in turn, each going first every other
// iteration, so neither gains from the caches or clock the other leaves behind; each is
// timed on its own and the counters give both and their ratio.
void BM_DrawSpritesEngineAndPlainLoop(benchmark::State& state) {
    auto backend = backendOfSize(state);
    RefPtr<Texture2D> enginePage = atlasPage();
    runSpriteScene(enginePage);
    RefPtr<Texture2D> plainPage = atlasPage();
    SDL_Renderer* renderer = backend->renderer().sdlRenderer();
    SDL_Texture* texture = backend->renderer().sdlTexture(*plainPage);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const std::vector<SDL_Vertex> quads = plainQuads(state, *plainPage);
    const int indices[6] = {0, 1, 2, 2, 1, 3};

    auto drawThroughEngine = [&] {
        backend->renderFrame();
        SDL_RenderFlush(renderer);
    };
    auto drawPlainLoop = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i)
            SDL_RenderGeometry(renderer, texture, &quads[i * 4], 4, indices, 6);
        SDL_RenderFlush(renderer);
    };
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, plainTime{};
    long frames = 0;
    for (auto _ : state) {
        const bool engineFirst = frames % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool engine = (turn == 0) == engineFirst;
            const Clock::time_point start = Clock::now();
            engine ? drawThroughEngine() : drawPlainLoop();
            (engine ? engineTime : plainTime) += Clock::now() - start;
        }
        ++frames;
    }
    const auto ms = [frames](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / frames;
    };
    state.counters["engine_ms"] = ms(engineTime);
    state.counters["plain_ms"] = ms(plainTime);
    state.counters["engine_over_plain"] = ms(engineTime) / ms(plainTime);
    state.counters["batches"] = backend->renderer().frameStats().batches;
    Director::purge();
}

} // namespace

BENCHMARK(BM_DrawSpritesEngineAndPlainLoop)
    ->Args({1280, 720})
    ->Args({128, 72})
    ->Unit(benchmark::kMillisecond);
