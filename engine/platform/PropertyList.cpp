/*
 * Converts between property list XML and value objects with pugixml, by recursion in both
 * directions. Reading runs from the file methods into readFromString, where a Reader parses the
 * text and descends through readValue; a null climbs back up and its reason is logged once at the
 * top. Writing runs through writeRoot and toXml, where a Writer builds an XML tree and, on
 * failure, puts together the path to the bad value while it unwinds. Reader and Writer are made
 * anew for each call, so an error message cannot leak from one document into the next.
 */
#include "engine/platform/PropertyList.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Deep enough for any real document; stops a hostile file (or a dictionary that holds
// itself) from exhausting the stack.
constexpr int kMaxDepth = 256;

struct Reader {
    std::string error;

    // Keeps the first message and returns null, so a reader method can report and give up in one
    // statement.
    Ref* fail(const std::string& message)
    {
        if (error.empty())
            error = message;
        return nullptr;
    }

    // Joins the direct text and CDATA children, because one string can be split over several
    // nodes: a<![CDATA[b]]>c gives "abc". Text inside nested elements is not collected.
    static std::string textOf(const pugi::xml_node& node)
    {
        std::string text;
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                text += child.value();
        return text;
    }

    static std::string trimmed(const std::string& text)
    {
        size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos)
            return "";
        size_t last = text.find_last_not_of(" \t\r\n");
        return text.substr(first, last - first + 1);
    }

    Ref* readInteger(const pugi::xml_node& node)
    {
        std::string text = trimmed(textOf(node));
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
        // make a good number look bad.
        errno = 0;
        long long value = std::strtoll(text.c_str(), &end, 10);
        // For an empty text strtoll leaves end at the terminator, which looks like a complete
        // parse, hence the separate check. With "12abc" end stops at the "a" and the value is
        // refused.
        if (text.empty() || *end != '\0' || errno == ERANGE)
            return fail("bad integer \"" + text + "\"");
        // With a 32-bit int, 2147483648 is one past INT_MAX and comes back as a Double, while
        // 2147483647 is still an Integer.
        if (value < INT_MIN || value > INT_MAX)
            return Double::create(static_cast<double>(value));
        return Integer::create(static_cast<int>(value));
    }

    Ref* readReal(const pugi::xml_node& node)
    {
        std::string text = trimmed(textOf(node));
        char* end = nullptr;
        // strtod also takes the "nan", "+infinity" and "-infinity" that realText writes, so those
        // values can be read back.
        double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0')
            return fail("bad real \"" + text + "\"");
        return Double::create(value);
    }

    // Expects key and value elements in turn. One pass of the loop uses up a pair: valueNode is
    // searched for after the key, and child is then moved onto it, so that the loop's own step
    // lands on the next key. Key text is not trimmed, so spaces in it count.
    Ref* readDictionary(const pugi::xml_node& node, int depth)
    {
        Dictionary* dictionary = Dictionary::create();
        pugi::xml_node child = node.first_child();
        for (; child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::string(child.name()) != "key")
                return fail(std::string("<") + child.name() + "> where a <key> belongs");
            std::string key = textOf(child);
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element)
                valueNode = valueNode.next_sibling();
            // Two keys in a row, or a key at the very end, mean that the first one lacks its
            // value.
            if (!valueNode || std::string(valueNode.name()) == "key")
                return fail("key \"" + key + "\" has no value");
            Ref* value = readValue(valueNode, depth + 1);
            if (!value)
                return nullptr;
            dictionary->setObject(value, key);
            child = valueNode;
        }
        return dictionary;
    }

    Ref* readArray(const pugi::xml_node& node, int depth)
    {
        Array* array = Array::create();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            Ref* value = readValue(child, depth + 1);
            if (!value)
                return nullptr;
            array->addObject(value);
        }
        return array;
    }

    // Chooses the reader by element name. Depth is checked here alone because dictionaries and
    // arrays reach their children only through this method, adding one per level: with the root at
    // 0, a value at depth 256 is still read and one at 257 fails. Strings keep their surrounding
    // spaces, whereas numbers are trimmed.
    Ref* readValue(const pugi::xml_node& node, int depth)
    {
        if (depth > kMaxDepth)
            return fail("nested too deeply");
        std::string name = node.name();
        if (name == "dict")
            return readDictionary(node, depth);
        if (name == "array")
            return readArray(node, depth);
        if (name == "string" || name == "data" || name == "date")
            return String::create(textOf(node));
        if (name == "integer")
            return readInteger(node);
        if (name == "real")
            return readReal(node);
        if (name == "true" || name == "false")
            return Bool::create(name == "true");
        return fail("unknown element <" + name + ">");
    }

    // Parses the text and reads its single root value. The parse_ws_pcdata_single option keeps
    // blank text only where it is an element's sole content, so <string> </string> stays one space
    // while the indentation between elements is dropped.
    Ref* readDocument(const std::string& xml)
    {
        pugi::xml_document document;
        // Line ends stay as written: a "\r" inside a string is data, not layout.
        unsigned int options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
        pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), options);
        if (!parsed)
            return fail(std::string(parsed.description()) + " at offset " +
                        std::to_string(parsed.offset));
        pugi::xml_node root = document.document_element();
        // The plist wrapper is optional: with it the first element inside is the value, without it
        // the root element itself is, so a bare <dict> can be read too.
        if (root && std::string(root.name()) == "plist") {
            root = root.first_child();
            while (root && root.type() != pugi::node_element)
                root = root.next_sibling();
        }
        if (!root)
            return fail("no value in the document");
        return readValue(root, 0);
    }
};

// Gives 15 digits when they read back as the same double, and 17 otherwise. 0.1 is written as
// "0.1", but 0.1 + 0.2 would read back from "0.3" as another value and is written as
// "0.30000000000000004".
std::string realText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "+infinity" : "-infinity";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    if (std::strtod(buffer, nullptr) != value)
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

struct Writer {
    std::string error;

    // Replaces the message, unlike the Reader's fail, because each level passes in the inner path
    // with its own step put in front.
    bool fail(const std::string& message)
    {
        error = message;
        return false;
    }

    // The text goes in raw; pugixml escapes characters such as & and < when the document is saved.
    static void addText(pugi::xml_node parent, const char* name, const std::string& text)
    {
        parent.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
    }

    bool writeDictionary(pugi::xml_node parent, const Dictionary* dictionary, int depth)
    {
        pugi::xml_node node = parent.append_child("dict");
        bool integerKeys = dictionary->getKeyType() == Dictionary::KeyType::Integer;
        for (const Dictionary::Element& element : *dictionary) {
            std::string key = integerKeys ? std::to_string(element.integerKey) : element.textKey;
            addText(node, "key", key);
            // An unsupported value fails with an empty path and the callers build it up. If the
            // second item of an array under the key "items" is at fault, the array reports "[1]"
            // and the dictionary "items.[1]".
            if (!writeValue(node, element.value.get(), depth + 1))
                return fail(error.empty() ? key : key + "." + error);
        }
        return true;
    }

    bool writeValue(pugi::xml_node parent, const Ref* value, int depth)
    {
        if (depth > kMaxDepth)
            return fail("(nested too deeply)");
        if (auto text = dynamic_cast<const String*>(value)) {
            addText(parent, "string", text->getString());
        } else if (auto integer = dynamic_cast<const Integer*>(value)) {
            addText(parent, "integer", std::to_string(integer->getValue()));
        } else if (auto real = dynamic_cast<const Double*>(value)) {
            addText(parent, "real", realText(real->getValue()));
        } else if (auto single = dynamic_cast<const Float*>(value)) {
            // Nine digits are enough to tell any two floats apart, so 0.1f is written as
            // 0.100000001. Widened to double and sent through realText it would become
            // 0.10000000149011612. Infinity and NaN still go there for their spelling.
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(single->getValue()));
            addText(parent, "real", std::isfinite(single->getValue()) ? buffer : realText(single->getValue()));
        } else if (auto flag = dynamic_cast<const Bool*>(value)) {
            parent.append_child(flag->getValue() ? "true" : "false");
        } else if (auto array = dynamic_cast<const Array*>(value)) {
            pugi::xml_node node = parent.append_child("array");
            size_t index = 0;
            for (const RefPtr<Ref>& item : *array) {
                if (!writeValue(node, item.get(), depth + 1))
                    return fail("[" + std::to_string(index) + "]" + error);
                ++index;
            }
        } else if (auto dictionary = dynamic_cast<const Dictionary*>(value)) {
            return writeDictionary(parent, dictionary, depth);
        } else {
            // A null value ends here as well, since each dynamic_cast above then gives null.
            return fail("");
        }
        return true;
    }
};

} // namespace

Ref* PropertyList::readFromString(const std::string& xml, const std::string& sourceName)
{
    Reader reader;
    Ref* root = reader.readDocument(xml);
    if (!root)
        log("PropertyList: cannot read \"%s\": %s", sourceName.c_str(), reader.error.c_str());
    return root;
}

// The path is resolved first, so a log line about damaged content names the file that was really
// opened.
Ref* PropertyList::readFile(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty())
        return nullptr;
    return readFromString(files->getStringFromFile(full), full);
}

Dictionary* PropertyList::readDictionary(const std::string& path)
{
    Ref* root = readFile(path);
    auto dictionary = dynamic_cast<Dictionary*>(root);
    // A null root has been dealt with in readFile, so only a value of the wrong kind is logged
    // here.
    if (root && !dictionary)
        log("PropertyList: \"%s\" does not hold a dictionary", path.c_str());
    return dictionary;
}

Array* PropertyList::readArray(const std::string& path)
{
    Ref* root = readFile(path);
    auto array = dynamic_cast<Array*>(root);
    if (root && !array)
        log("PropertyList: \"%s\" does not hold an array", path.c_str());
    return array;
}

std::string PropertyList::toXml(const Ref* root)
{
    // A null root fails both casts and is refused here too.
    if (!dynamic_cast<const Dictionary*>(root) && !dynamic_cast<const Array*>(root)) {
        log("PropertyList: only a dictionary or an array can be written");
        return "";
    }
    pugi::xml_document document;
    // Nodes are saved in the order they are appended, and XML wants the declaration first, then
    // the doctype, then the root element.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    Writer writer;
    if (!writer.writeValue(plist, root, 0)) {
        log("PropertyList: cannot write the value at \"%s\"", writer.error.c_str());
        return "";
    }
    std::ostringstream text;
    document.save(text, "\t", pugi::format_indent, pugi::encoding_utf8);
    return text.str();
}

bool PropertyList::writeRoot(const Ref* root, const std::string& path)
{
    std::string xml = toXml(root);
    // A successful text holds at least the declaration, so empty can only mean failure. toXml has
    // logged it, and the file at path is left untouched.
    if (xml.empty())
        return false;
    return FileUtils::getInstance()->writeStringToFile(xml, path);
}

bool PropertyList::writeDictionary(const Dictionary* dictionary, const std::string& path)
{
    return writeRoot(dictionary, path);
}

bool PropertyList::writeArray(const Array* array, const std::string& path)
{
    return writeRoot(array, path);
}

} // namespace engine
