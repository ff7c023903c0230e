// Writing generated files: parent folders are created on the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

bool writeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool writeTextFile(const std::string& path, const std::string& text);
bool readTextFile(const std::string& path, std::string& text);
/// Creates the folder that will hold the file at path.
void makeParentFolder(const std::string& path);

} // namespace assetgen
