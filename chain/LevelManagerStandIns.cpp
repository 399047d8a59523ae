// Stand-ins for the few operations of the flight, matching and flow files that the motion
// and the game screen call, so the game links before those files exist. They are weak: the
// real definitions replace them, and this file goes once they have all landed.
#include "chain/Ball.h"
#include "chain/LevelManager.h"
#include "engine/Director.h"

#define FEN_STAND_IN __attribute__((weak))

FEN_STAND_IN int LevelManager::getSameColorBall(DLinkList* chain) {
    Ball* rear = chain->rearmostBall();
    if (rear == nullptr)
        return 0;
    if (!Ball::isColorBallType(rear->ballType))
        return 10000;
    int run = 1;
    for (MyNode* node = chain->head->next->next; node != nullptr && node->ball->ballType == rear->ballType;
         node = node->next) {
        ++run;
    }
    return run;
}

FEN_STAND_IN void LevelManager::checkFlyingBallUpdate(float) {}

FEN_STAND_IN void LevelManager::initLevel() {
    initLevelData();
    initBall(gameLayer);
    ballRollingIn();
}

FEN_STAND_IN void LevelManager::update(float) {}

FEN_STAND_IN void LevelManager::gameOver(float) {
    levelState = 2;
}

FEN_STAND_IN void LevelManager::pauseGame() {
    if (levelState == 4)
        return;
    savedState = levelState;
    levelState = 4;
    setShooterCanShoot(false);
    engine::Director::getInstance()->getScheduler()->pauseTarget(this);
}

FEN_STAND_IN void LevelManager::resumeGame() {
    if (levelState == 1)
        return;
    levelState = savedState;
    engine::Director::getInstance()->getScheduler()->resumeTarget(this);
    setShooterCanShoot(true);
}
