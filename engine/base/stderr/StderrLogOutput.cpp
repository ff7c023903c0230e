/*
 * Prints the line and its newline to standard error in one call.
 */
#include <cstdio>

#include "engine/base/LogOutput.h"

namespace engine {

void writeLogLine(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace engine
