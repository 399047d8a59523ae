// The game layer's handler of the shooter's base button on second-spot levels; it lives
// apart from GameLayer.cpp because it belongs to the shooter's behaviour.
#include "chain/LevelManager.h"
#include "framework/OxaAudioManager.h"
#include "screens/GameLayer.h"
#include "shooter/Shooter.h"

void GameLayer::onShooterPositionChangeMenu(engine::Ref*) {
    oxakit::OxaAudioManager::sharedOxaAudioManager()->playSound("sound/click.mp3");
    Shooter* shooter = LevelManager::sharedLevelManager()->shooter;
    if (shooter == nullptr)
        return;
    shooter->changeShooterPosition();
    if (engine::Node* button = getChildByTag(Shooter::kBaseMenuTag))
        button->setPosition(shooter->isAtHome() ? shooter->homePosition : shooter->secondPosition);
}
