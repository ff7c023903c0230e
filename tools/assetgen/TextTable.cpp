/*
 * Reads a table of bilingual texts into rows, answers lookups from them and exports them as a
 * property list. load must succeed first; on a bad line it stops and keeps the rows read so far.
 * text scans the rows in file order, so the first of two equal keys wins.
 */
#include "TextTable.h"

#include "Files.h"
#include "Plist.h"

#include <cstdio>
#include <sstream>

namespace assetgen {
namespace {

// Removes the carriage return too, so files with Windows line endings load the same way.
std::string trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Only backslash plus n is converted; any other backslash stays, and there is no way to write a
// literal backslash followed by n.
std::string unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

bool TextTable::load(const std::string& path)
{
    file = path;
    rows.clear();
    std::string content;
    if (!readTextFile(path, content))
        return false;
    std::istringstream in(content);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        const size_t a = t.find('|');
        // A missing first bar carries over into b, so one test covers both. Only the first two
        // bars split the line; a later one stays in the Chinese text.
        const size_t b = a == std::string::npos ? a : t.find('|', a + 1);
        if (b == std::string::npos) {
            std::fprintf(stderr, "assetgen: %s:%d: expected \"Key | English | Chinese\"\n", path.c_str(), number);
            return false;
        }
        Entry e{trim(t.substr(0, a)), unescape(trim(t.substr(a + 1, b - a - 1))), unescape(trim(t.substr(b + 1)))};
        if (e.key.empty() || e.english.empty() || e.chinese.empty()) {
            std::fprintf(stderr, "assetgen: %s:%d: a key with an empty text\n", path.c_str(), number);
            return false;
        }
        rows.push_back(std::move(e));
    }
    return true;
}

std::string TextTable::text(const std::string& key, bool chinese) const
{
    for (const Entry& e : rows)
        if (e.key == key)
            return chinese ? e.chinese : e.english;
    std::fprintf(stderr, "assetgen: %s has no text %s\n", file.c_str(), key.c_str());
    // Mutable and atomic because this const lookup may run from several generation steps at once;
    // it is not reset, even by load.
    missed = true;
    return key;
}

bool TextTable::writePlist(const std::string& path) const
{
    PlistValue root;
    for (const Entry& e : rows) {
        PlistValue translations;
        translations.set("En", PlistValue::string(e.english));
        translations.set("Zh", PlistValue::string(e.chinese));
        root.set(e.key, std::move(translations));
    }
    return root.writeFile(path);
}

} // namespace assetgen
