// PropertyList: Apple XML property lists to and from the engine's value objects.
//
// Reading maps dict -> Dictionary (text keys), array -> Array, string -> String,
// integer -> Integer (a value beyond int range -> Double, so it is not cut short),
// real -> Double, true/false -> Bool; data and date are kept as their text in a String.
// Writing takes String, Integer, Float, Double, Bool, Array and Dictionary; an integer
// key is written as its decimal text.
#pragma once

#include <string>

namespace engine {

class Array;
class Dictionary;
class Ref;

class PropertyList {
public:
    /// The root value of the file (autoreleased), or null with one log line naming the
    /// file when it is missing or damaged. A relative path goes through FileUtils.
    static Ref* readFile(const std::string& path);
    /// As readFile, and null (logged) when the root is not of the asked kind.
    static Dictionary* readDictionary(const std::string& path);
    static Array* readArray(const std::string& path);
    /// sourceName names the text in the log line.
    static Ref* readFromString(const std::string& xml, const std::string& sourceName = "<text>");

    /// The XML text of a Dictionary or Array; "" (and one log line) when something in it
    /// cannot be written.
    static std::string toXml(const Ref* root);
    /// Atomic write (FileUtils::writeDataToFile); a relative path lands in the writable
    /// folder. False when the value cannot be written or the file cannot be replaced.
    static bool writeDictionary(const Dictionary* dictionary, const std::string& path);
    static bool writeArray(const Array* array, const std::string& path);

private:
    PropertyList() = delete;
    static bool writeRoot(const Ref* root, const std::string& path);
};

} // namespace engine
