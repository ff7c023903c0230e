/*
 * Passes the command line and standard streams to ToolApp::run, whose result becomes the exit
 * status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "ToolApp.h"

int main(int argc, char** argv)
{
    // Starts past argv[0], so "tool a b" gives {"a", "b"}.
    std::vector<std::string> args(argv + 1, argv + argc);
    return ToolApp::run(args, std::cout, std::cerr);
}
