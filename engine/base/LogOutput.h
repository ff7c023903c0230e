// LogOutput: where the engine's log lines go when no handler takes them: the platform's
// log. The desktop's backend writes standard error (stderr/); Android's, the system log
// (android/). Exactly one of them is built into the engine.
#pragma once

#include <string>

namespace engine {

/// One finished line, without its newline; any character, '%' too, is written as it is.
void writeLogLine(const std::string& line);

} // namespace engine
