// The application object a game derives from: the launch and the two life-cycle hooks
// that the backend calls when the window goes to the background (minimised or focus lost)
// and comes back. One exists per process.
#pragma once

namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application made last and still alive, or nullptr.
    static Application* getInstance();

    // Sets up the game and runs the first scene; false ends the process at once.
    virtual bool applicationDidFinishLaunching() = 0;
    // Typically stops the director's animation and pauses the music.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
