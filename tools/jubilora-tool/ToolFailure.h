// ToolFailure: what a subcommand throws when its input is bad or its work cannot be done;
// the command line prints its one-line message and exits non-zero.
#pragma once

#include <stdexcept>
#include <string>

class ToolFailure : public std::runtime_error {
public:
    explicit ToolFailure(const std::string& message) : std::runtime_error(message) {}
};
