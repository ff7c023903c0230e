// ToolFailure: what a subcommand throws when its input is bad or its work cannot be done;
// the command line prints its message, one line per fault, and exits non-zero.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

class ToolFailure : public std::runtime_error {
public:
    explicit ToolFailure(const std::string& message) : std::runtime_error(message), lines{message} {}
    /// Several faults at once, each a line of its own (the first is the message).
    explicit ToolFailure(const std::vector<std::string>& faults)
        : std::runtime_error(faults.empty() ? std::string() : faults.front()), lines(faults)
    {
    }

    const std::vector<std::string>& getLines() const { return lines; }

private:
    std::vector<std::string> lines;
};
