/*
 * Keeps one port number as decimal text, which each write replaces and which reads as 0 when it is
 * unusable.
 */
#include "host/server/LoopbackPortFile.h"

#include <fstream>

#include "engine/base/Log.h"

int LoopbackPortFile::read(const std::string& folder)
{
    std::ifstream file(folder + "/" + kFileName);
    long port = 0;
    if (!(file >> port) || port <= 0 || port > 65535)
        return 0;
    return int(port);
}

bool LoopbackPortFile::write(const std::string& folder, int port)
{
    const std::string path = folder + "/" + kFileName;
    std::ofstream file(path, std::ios::trunc);
    file << port << "\n";
    // Flushing brings a write error to light here, while it can still be reported.
    if (file.flush())
        return true;
    engine::log("Loopback server: cannot remember port %d in %s", port, path.c_str());
    return false;
}
