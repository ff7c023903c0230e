// LoopbackPortFile: the port the loopback server listened on last time, kept in the data
// folder. The promotion list the game saves names its icons by the server's address, so a
// relaunch listens on the same port again, and when it cannot, the host knows what the
// saved list points at.
#pragma once

#include <string>

class LoopbackPortFile {
public:
    static constexpr const char* kFileName = "loopback-port.txt";

    /// The port written last in folder; 0 when there is none or the file holds no port.
    static int read(const std::string& folder);
    /// false (logged) when the file cannot be written.
    static bool write(const std::string& folder, int port);
};
