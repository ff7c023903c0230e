// Runs one jubilora-tool command line in this process and keeps what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "ToolApp.h"

namespace tooltest {

struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;

    /// The lines written to the error stream.
    size_t errorLines() const
    {
        size_t lines = 0;
        for (char c : err)
            lines += c == '\n';
        return lines;
    }
};

inline ToolRun runTool(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    ToolRun run;
    run.code = ToolApp::run(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

} // namespace tooltest
