// The demo's second scene: menus, a toggle, a scroll view of cards, particle systems, a
// sparkle and a streak following moving things, and bitmap-font labels; and the buttons
// that lead between it and the first scene through fade and progress transitions. Needs
// the files of DemoUiArt in FileUtils' reach.
#pragma once

namespace engine {
class Scene;
}

namespace demo {

engine::Scene* createUiScene();
// The first demo scene with a button to the UI scene.
engine::Scene* createShowcaseScene();

} // namespace demo
