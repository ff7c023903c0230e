// HostDemos: scenes that `jubilora --demo NAME` runs instead of the game, so a part can
// be looked at on its own. A demo registers itself from its own host source:
//
//     static HostDemo particles("particles", "the coin burst", [] { return ParticleDemo::scene(); });
//
// The function runs once the window, the assets and the Java stand-in are ready; it
// returns the scene to run (autoreleased), or null to refuse.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

class HostDemos {
public:
    using Demo = std::function<engine::Scene*()>;

    static void add(const std::string& name, const std::string& description, Demo demo);
    /// Null when no demo has that name.
    static const Demo* find(const std::string& name);
    /// "name: description" lines, by name.
    static std::vector<std::string> describe();
};

struct HostDemo {
    HostDemo(const std::string& name, const std::string& description, HostDemos::Demo demo)
    {
        HostDemos::add(name, description, std::move(demo));
    }
};
