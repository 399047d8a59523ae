// What a function ball does when it is fired, struck or cleared in a run. The effects land
// with the power-ups; until then a fired function ball only bursts.
#include "chain/Ball.h"
#include "chain/LevelManager.h"

void LevelManager::onFunctionBall(Ball* flying, Ball* struck) {
    (void)struck;
    if (flying != nullptr)
        flying->explode();
}
