// The first scene of the launch: the loading screen, or without its logo the title with
// the data loaded at once.
#include "app/FirstScene.h"

#include "screens/LayerLoading.h"
#include "screens/WelcomeLayer.h"

engine::Scene* createFirstScene() {
    if (engine::Scene* loading = LayerLoading::scene())
        return loading;
    LayerLoading::preloadGameData();
    return WelcomeLayer::scene();
}
