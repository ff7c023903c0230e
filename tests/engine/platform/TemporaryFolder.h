// A fresh folder under the system's temporary directory, removed with everything in it
// when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "jubilora-XXXXXX").string();
        path = ::mkdtemp(&pattern[0]) ? pattern + "/" : std::string();
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// Writes a file (making its folders) and returns its full path.
    std::string write(const std::string& name, const std::string& content) const
    {
        std::filesystem::path full = std::filesystem::path(path) / name;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full.string();
    }

    std::string read(const std::string& name) const
    {
        std::ifstream file(path + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    size_t entryCount(const std::string& name) const
    {
        size_t count = 0;
        for (auto it = std::filesystem::directory_iterator(path + name); it != std::filesystem::directory_iterator(); ++it)
            ++count;
        return count;
    }

    std::string path;
};
