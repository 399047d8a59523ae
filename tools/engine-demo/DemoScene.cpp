// The showcases, one function each, laid out in their own part of the screen: colour
// layers, nested rotating and scaled nodes, tints, fades, opacity and colour cascades,
// flipping, frame animation, eased motion and additive glows.
#include "DemoScene.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include "DemoAtlas.h"

namespace demo {

namespace {

using namespace engine;

Sprite* sprite(const char* frame, const Vec2& position, float scale = 1) {
    Sprite* s = Sprite::createWithSpriteFrameName(frame);
    s->setPosition(position);
    s->setScale(scale);
    return s;
}

RepeatForever* forever(ActionInterval* a, ActionInterval* b) {
    return RepeatForever::create(Sequence::create(a, b));
}

void addBackground(Scene* scene) {
    scene->addChild(LayerColor::create({16, 20, 40, 255}), -10);
    LayerColor* ground = LayerColor::create({34, 42, 84, 255}, 1280, 170);
    scene->addChild(ground, -9);
    LayerColor* panel = LayerColor::create({255, 255, 255, 255}, 600, 320);
    panel->setPosition(30, 370);
    panel->setOpacity(26);
    scene->addChild(panel, -8);
}

// A sun turning on itself, two arms turning about it (one scaled down), planets on the arms
// turning the other way, and a moon on a planet: four levels of nested transforms.
void addOrbits(Scene* scene) {
    const Vec2 centre{960, 440};
    Sprite* halo = sprite("glow.png", centre, 5.2f);
    halo->setBlendMode(BlendMode::Additive);
    halo->setColor({255, 190, 110});
    halo->setOpacity(200);
    halo->runAction(forever(ScaleTo::create(1.0f, 5.8f), ScaleTo::create(1.0f, 4.8f)));
    scene->addChild(halo, 1);

    Sprite* sun = sprite("ball_yellow.png", centre, 1.8f);
    sun->runAction(RepeatForever::create(RotateBy::create(6.0f, 360)));
    scene->addChild(sun, 2);

    struct Arm {
        float seconds, startAngle, scale, distance;
        const char* planet;
    };
    const Arm arms[] = {{4.0f, 0, 1.0f, 170, "ball_blue.png"}, {7.0f, 150, 0.7f, 330, "ball_red.png"}};
    for (const Arm& a : arms) {
        Node* arm = Node::create();
        arm->setPosition(centre);
        arm->setRotation(a.startAngle);
        arm->setScale(a.scale);
        arm->runAction(RepeatForever::create(RotateBy::create(a.seconds, 360)));
        scene->addChild(arm, 3);

        Sprite* planet = sprite(a.planet, {a.distance, 0});
        planet->runAction(RepeatForever::create(RotateBy::create(2.0f, -360)));
        arm->addChild(planet);

        Sprite* ring = sprite("ring.png", {28, 28}, 1.5f);
        ring->setBlendMode(BlendMode::Additive);
        ring->setOpacity(170);
        planet->addChild(ring, -1);

        Sprite* moon = sprite("ball_white.png", {28 + 62, 28}, 0.4f);
        moon->setColor({190, 200, 255});
        planet->addChild(moon, 1);
    }
}

// The seven ball tints on a white ball, and one that cycles through tints.
void addTints(Scene* scene) {
    const Color3B tints[] = {{60, 110, 255}, {60, 220, 90},  {255, 60, 60},  {190, 80, 255},
                             {255, 225, 60}, {70, 230, 240}, {190, 195, 205}};
    float x = 110;
    for (const Color3B& tint : tints) {
        Sprite* ball = sprite("ball_white.png", {x, 95});
        ball->setColor(tint);
        scene->addChild(ball);
        x += 86;
    }
    Sprite* cycling = sprite("ball_white.png", {x + 30, 95}, 1.3f);
    cycling->runAction(RepeatForever::create(Sequence::create(TintTo::create(0.5f, 255, 80, 80),
                                                              TintTo::create(0.5f, 80, 255, 80),
                                                              TintTo::create(0.5f, 80, 120, 255))));
    scene->addChild(cycling);
}

// Tiles at falling opacity, one fading out and in, and a parent whose opacity and colour
// cascade to its children.
void addFades(Scene* scene) {
    const std::uint8_t opacities[] = {255, 200, 140, 80, 30};
    float x = 80;
    for (std::uint8_t opacity : opacities) {
        Sprite* tile = sprite("tile.png", {x, 300});
        tile->setOpacity(opacity);
        scene->addChild(tile);
        x += 64;
    }
    Sprite* pulsing = sprite("tile.png", {x + 10, 300}, 1.2f);
    pulsing->runAction(forever(FadeOut::create(0.75f), FadeIn::create(0.75f)));
    scene->addChild(pulsing);

    Node* group = Node::create();
    group->setPosition(560, 300);
    group->setCascadeOpacityEnabled(true);
    group->setCascadeColorEnabled(true);
    group->setOpacity(150);
    group->setColor({255, 150, 150});
    for (int i = 0; i < 3; ++i)
        group->addChild(sprite("ball_white.png", {i * 40.0f, (i % 2) * 24.0f}));
    scene->addChild(group);
}

// A turning striped ball from frames (and its mirror image), and a ball springing left and
// right with an elastic ease.
void addMotion(Scene* scene) {
    Animation* spin = Animation::create();
    for (int i = 0; i < kSpinFrames; ++i)
        spin->addSpriteFrameWithName("spin_" + std::to_string(i) + ".png");
    spin->setDelayPerUnit(0.07f);

    Sprite* spinner = sprite("spin_0.png", {120, 560}, 1.6f);
    spinner->runAction(RepeatForever::create(Animate::create(spin)));
    scene->addChild(spinner);
    Sprite* mirrored = sprite("spin_0.png", {240, 560}, 1.6f);
    mirrored->setFlipX(true);
    mirrored->runAction(RepeatForever::create(Animate::create(spin)));
    scene->addChild(mirrored);

    Sprite* springy = sprite("ball_green.png", {340, 470});
    springy->runAction(forever(EaseElasticOut::create(MoveBy::create(1.2f, {240, 0})),
                               EaseElasticOut::create(MoveBy::create(1.2f, {-240, 0}))));
    scene->addChild(springy);
    Sprite* trail = sprite("glow.png", {28, 28}, 1.6f);
    trail->setBlendMode(BlendMode::Additive);
    trail->setColor({120, 255, 140});
    springy->addChild(trail, -1);
}

using Showcase = void (*)(Scene*);
constexpr Showcase kShowcases[] = {addBackground, addOrbits, addTints, addFades, addMotion};

} // namespace

engine::Scene* createDemoScene() {
    engine::Scene* scene = engine::Scene::create();
    for (Showcase showcase : kShowcases)
        showcase(scene);
    return scene;
}

} // namespace demo
