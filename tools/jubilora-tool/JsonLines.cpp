/*
 * Maps value paths to line numbers in a single recursive pass made by the constructor; lineOf
 * afterwards only searches the finished map. The parsing methods share one cursor and one line
 * counter, and each leaves the cursor just past what it read.
 */
#include "JsonLines.h"

JsonLines::JsonLines(const std::string& source) : text(source)
{
    skipSpace();
    if (at < text.size())
        value("");
}

std::string JsonLines::member(const std::string& path, const std::string& key)
{
    return path.empty() ? key : path + "." + key;
}

std::string JsonLines::element(const std::string& path, size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

int JsonLines::lineOf(const std::string& path) const
{
    // A missing "files[2].name" is retried as "files[2]", then "files", then the root; 1 is left
    // for a text with no value at all.
    for (std::string prefix = path;; ) {
        auto found = lines.find(prefix);
        if (found != lines.end())
            return found->second;
        size_t cut = prefix.find_last_of(".[");
        if (cut == std::string::npos)
            return prefix.empty() ? 1 : lineOf("");
        prefix.erase(cut);
    }
}

void JsonLines::skipSpace()
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
        // Lines are counted here alone, which is enough because valid JSON has no raw line break
        // inside a string.
        line += text[at] == '\n';
        ++at;
    }
}

void JsonLines::value(const std::string& path)
{
    // Recorded before descending, so a container gets the line of its opening bracket. With a
    // repeated key emplace keeps the first line.
    lines.emplace(path, line);
    if (at >= text.size())
        return;
    if (text[at] == '{')
        object(path);
    else if (text[at] == '[')
        array(path);
    else if (text[at] == '"')
        string();
    else
        skipScalar();
}

void JsonLines::object(const std::string& path)
{
    ++at;
    skipSpace();
    while (at < text.size() && text[at] != '}') {
        std::string key = string();
        skipSpace();
        ++at; // the colon
        skipSpace();
        value(member(path, key));
        skipSpace();
        if (at < text.size() && text[at] == ',') {
            ++at;
            skipSpace();
        }
    }
    ++at;
}

void JsonLines::array(const std::string& path)
{
    ++at;
    skipSpace();
    for (size_t index = 0; at < text.size() && text[at] != ']'; ++index) {
        value(element(path, index));
        skipSpace();
        if (at < text.size() && text[at] == ',') {
            ++at;
            skipSpace();
        }
    }
    ++at;
}

std::string JsonLines::string()
{
    std::string result;
    ++at;
    while (at < text.size() && text[at] != '"') {
        if (text[at] == '\\' && at + 1 < text.size()) {
            // Keys the configuration names are plain; an escape only has to be stepped over.
            result += text[at + 1];
            at += 2;
            continue;
        }
        result += text[at++];
    }
    ++at;
    return result;
}

// Stops on the delimiter without consuming it, since the object and array loops must still see the
// comma or closing bracket.
void JsonLines::skipScalar()
{
    while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' && text[at] != ' ' &&
           text[at] != '\n' && text[at] != '\r' && text[at] != '\t')
        ++at;
}
