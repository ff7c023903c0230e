// JsonLines: the line of every value of a JSON text, by its path ("archive.RateDic.Apple5",
// "files", "Coins.Discount_0[2].USDPrice"), so that a fault found in the parsed document can
// name where in the file it lies. Read only text that a JSON parser has already accepted.
#pragma once

#include <map>
#include <string>

class JsonLines {
public:
    explicit JsonLines(const std::string& text);

    /// The line (from 1) where the value at path starts; that of its nearest enclosing value
    /// when the path is not in the text (a missing field), 1 at worst.
    int lineOf(const std::string& path) const;

    static std::string member(const std::string& path, const std::string& key);
    static std::string element(const std::string& path, size_t index);

private:
    void value(const std::string& path);
    void object(const std::string& path);
    void array(const std::string& path);
    std::string string();
    void skipSpace();
    void skipScalar();

    const std::string& text;
    size_t at = 0;
    int line = 1;
    std::map<std::string, int> lines;
};
