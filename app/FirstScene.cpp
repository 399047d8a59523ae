// The first scene of the launch: the loading screen.
#include "app/FirstScene.h"

#include "screens/LayerLoading.h"

engine::Scene* createFirstScene() {
    return LayerLoading::scene();
}
