/*
 * Reads and writes whole files as raw bytes, creating parent folders before a write and reporting
 * failures on stderr as well as in the result.
 */
#include "Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetgen {

void makeParentFolder(const std::string& path)
{
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // The error is dropped because a missing folder makes the following open fail, and that is
        // where it is reported.
        std::error_code ignored;
        std::filesystem::create_directories(parent, ignored);
    }
}

bool writeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    makeParentFolder(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also makes the write fail, so this one check covers both.
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text)
{
    return writeBinaryFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// On failure text keeps its old value; an empty file succeeds and gives an empty text.
bool readTextFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace assetgen
