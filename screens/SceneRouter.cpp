/*
 * Holds one router pointer and forwards scene requests to it; with none installed, each request
 * answers false.
 */
#include "screens/SceneRouter.h"

namespace screenkit {

namespace {
SceneRouter* installed = nullptr;
} // namespace

void installSceneRouter(SceneRouter* router) {
    installed = router;
}

bool goTo(Screen from, const Destination& to, Via via) {
    return installed != nullptr && installed->go(from, to, via);
}

bool goBack() {
    return installed != nullptr && installed->back();
}

} // namespace screenkit
