// The first scene of the launch: a stand-in for the loading screen.
#include "app/FirstScene.h"

#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/OxaBaseLayer.h"
#include "screens/LevelSelectLayerRecords.h"

engine::Scene* createFirstScene() {
    LevelSelectLayerRecords::loadLevelInfo();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({255, 255, 255, 255}));
    oxakit::OxaBaseLayer* layer = oxakit::OxaBaseLayer::create();
    engine::Sprite* logo = engine::Sprite::create("logo.png");
    logo->setPosition(layer->getVisibleCenter());
    layer->addChild(logo);
    scene->addChild(layer);
    return scene;
}
