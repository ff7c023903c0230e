// Test support: a temporary resource folder holding string tables written by the test,
// set as the resource root while it lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"

// Gives a test its own resource folder: the constructor creates a unique directory and points the
// shared FileUtils at it, and the destructor puts the former settings back and deletes the
// directory with all its files. Since FileUtils is shared, the object must outlive every lookup
// the test makes, and nested objects must be destroyed in reverse order.
class StringTableFolder {
public:
    StringTableFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "jubilora-text-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs a writable buffer with
        // a terminating null.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        root = mkdtemp(buffer.data());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        previousRoot = files->getResourceRoot();
        previousPaths = files->getSearchPaths();
        previousWritable = files->getWritablePath();
        files->setResourceRoot(root);
        files->setSearchPaths({});
        // Inside the root, so that remove_all also deletes whatever is written there.
        files->setWritablePath(root + "/writable");
    }
    ~StringTableFolder()
    {
        engine::FileUtils::getInstance()->setResourceRoot(previousRoot);
        engine::FileUtils::getInstance()->setSearchPaths(previousPaths);
        engine::FileUtils::getInstance()->setWritablePath(previousWritable);
        std::filesystem::remove_all(root);
    }
    // A copy would delete the same folder a second time.
    StringTableFolder(const StringTableFolder&) = delete;
    StringTableFolder& operator=(const StringTableFolder&) = delete;

    using Entry = std::pair<std::string, std::string>; // key, translations XML

    /// Writes a table whose entries are key -> the given XML value (usually a <dict>).
    void writeTable(const std::string& name, const std::vector<Entry>& entries) const
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        // Keys and values go in unescaped, so the caller supplies valid XML, or broken XML on
        // purpose.
        for (const Entry& entry : entries)
            xml += "<key>" + entry.first + "</key>" + entry.second + "\n";
        xml += "</dict></plist>\n";
        writeFile(name, xml);
    }

    void writeFile(const std::string& name, const std::string& content) const
    {
        std::filesystem::path path = std::filesystem::path(root) / name;
        // The name may contain subfolders, which are created as needed.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the content is written out
        // before the method returns.
        std::ofstream(path, std::ios::binary) << content;
    }

    void removeFile(const std::string& name) const { std::filesystem::remove(std::filesystem::path(root) / name); }

    /// A translations dictionary with an English and a Chinese text.
    static std::string both(const std::string& english, const std::string& chinese)
    {
        return "<dict><key>En</key><string>" + english + "</string><key>Zh</key><string>" + chinese +
               "</string></dict>";
    }

    const std::string& path() const { return root; }

private:
    std::string root;
    std::string previousRoot;
    std::vector<std::string> previousPaths;
    std::string previousWritable;
};
