// Application: the hooks through which the host tells the game about its life: launched,
// gone to the background, coming back. The game derives its one application from it; the
// host reaches that object through getInstance().
#pragma once

namespace engine {

class Application {
public:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// The application made last and still alive, or null.
    static Application* getInstance();

    /// The game is ready to show its first scene; false stops the start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// Starts the application: calls the launch hook once and returns its answer. The host
    /// then drives the frames; a second call does nothing and returns the first answer.
    bool run();

protected:
    Application();

private:
    bool launched = false;
    bool launchResult = false;
};

} // namespace engine
