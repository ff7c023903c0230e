// HostState: the session's state as one JSON document, for --dump-state and the
// scripts' "expect" lines: the balance, the profile and its timers, the settings, the
// server-time state and the running scene. Screens add their own sections (the play
// screen's bets and round state, say) by registering a function from a host source:
//
//     static HostStateSection play("play", [] { return nlohmann::json{{"bets", ...}}; });
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

class HostState {
public:
    using Section = std::function<nlohmann::json()>;

    /// A section under name (replacing one of the same name).
    static void addSection(const std::string& name, Section section);
    static void removeSection(const std::string& name);
    /// Every built-in and registered section.
    static nlohmann::json collect();
    /// The node's class as the document names it ("MainMenuLayer", "engine::Scene").
    static std::string className(const engine::Node& node);
    /// The running scene's section (null when none runs).
    static nlohmann::json scene();

private:
    static nlohmann::json profile();
    static nlohmann::json timers();
    static nlohmann::json settings();
};

/// Registers a section while the program starts.
struct HostStateSection {
    HostStateSection(const std::string& name, HostState::Section section)
    {
        HostState::addSection(name, std::move(section));
    }
};
