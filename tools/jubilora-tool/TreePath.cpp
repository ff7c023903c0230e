/*
 * Walks a tree of dictionaries, coders and arrays along a dotted path to read or replace one
 * value. nextStep picks the key to follow from the rest of the path, child fetches its value, and
 * find and set repeat the two until the path is used up. set then turns the text into a value of
 * the kind found, and changes the tree only after its checks have passed, so a ToolFailure leaves
 * it as it was.
 */
#include "TreePath.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "RecordTree.h"
#include "ToolFailure.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"
#include "formats/QVNumber.h"

using quenvale::QVNumber;

namespace {

// The dictionary of fields a container holds, when it has them.
engine::Dictionary* fieldsOf(engine::Ref* value)
{
    // A coder and a plain dictionary are walked alike; an array gives null, which sends callers to
    // their index branch.
    if (auto* coder = engine::refCast<quenvale::QVCoder>(value))
        return coder->getEncodeDic();
    return engine::refCast<engine::Dictionary>(value);
}

// consumed is the length of path that key takes up, without the dot after it, which callers skip
// by adding 1.
struct Step {
    engine::Ref* container = nullptr;
    std::string key;
    size_t consumed = 0;
};

// The longest key of the container (up to a dot or the end of rest) that it holds.
Step nextStep(engine::Ref* container, const std::string& rest)
{
    std::vector<size_t> ends;
    for (size_t at = rest.find('.'); at != std::string::npos; at = rest.find('.', at + 1))
        ends.push_back(at);
    ends.push_back(rest.size());
    // For "a.b.c" the ends come as 5, 3 and 1, so "a.b.c" is tried before "a.b" and "a".
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        std::string key = rest.substr(0, *end);
        bool held = false;
        if (engine::Dictionary* fields = fieldsOf(container))
            held = fields->objectForKey(key) != nullptr;
        else if (auto* array = engine::refCast<engine::Array>(container))
            held = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos && key.size() < 9 &&
                   std::stoul(key) < array->count();
        if (held)
            return {container, key, *end};
    }
    // No key is held. The first segment is returned anyway, so that set can look it up in the
    // templates or name it as missing.
    size_t end = rest.find('.');
    return {container, rest.substr(0, end), end == std::string::npos ? rest.size() : end};
}

engine::Ref* child(engine::Ref* container, const std::string& key)
{
    if (engine::Dictionary* fields = fieldsOf(container))
        return fields->objectForKey(key);
    auto* array = engine::refCast<engine::Array>(container);
    // Fewer than nine digits fit stoul, so it cannot throw here. nextStep uses the same test, and
    // the two must agree on what counts as an index.
    if (array && !key.empty() && key.find_first_not_of("0123456789") == std::string::npos && key.size() < 9 &&
        std::stoul(key) < array->count())
        return array->objectAtIndex(std::stoul(key));
    return nullptr;
}

std::optional<long long> wholeNumber(const std::string& text, long long lowest, long long highest)
{
    if (text.empty())
        return std::nullopt;
    // strtoll reports overflow through errno but never clears it, hence the reset. "12x" fails on
    // the rest left at end, while "3000000000" parses and is refused by the range of an int field.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

engine::Ref* valueOfKind(engine::Ref* old, const std::string& text)
{
    if (engine::refCast<engine::String>(old))
        return engine::String::create(text);
    auto* number = engine::refCast<QVNumber>(old);
    if (!number)
        return nullptr;
    switch (number->valueType()) {
    case quenvale::QVNumberTypeBool:
        if (text == "true" || text == "false")
            return QVNumber::create(text == "true");
        return nullptr;
    case quenvale::QVNumberTypeInt:
        if (auto value = wholeNumber(text, INT32_MIN, INT32_MAX))
            return QVNumber::create(int32_t(*value));
        return nullptr;
    case quenvale::QVNumberTypeInt64:
        if (auto value = wholeNumber(text, INT64_MIN, INT64_MAX))
            return QVNumber::create(*value);
        return nullptr;
    case quenvale::QVNumberTypeFloat:
    case quenvale::QVNumberTypeDouble: {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        // An empty text would otherwise pass as 0, and the finite test refuses "inf", "nan" and an
        // overflow such as "1e999".
        if (text.empty() || *end != '\0' || !std::isfinite(value))
            return nullptr;
        return QVNumber::create(value);
    }
    }
    return nullptr;
}

// Completes the "give ..." of set's error message, so the wording has to match what valueOfKind
// accepts.
const char* kindOf(engine::Ref* value)
{
    if (engine::refCast<engine::String>(value))
        return "a text";
    auto* number = engine::refCast<QVNumber>(value);
    if (!number)
        return "a value";
    switch (number->valueType()) {
    case quenvale::QVNumberTypeBool:
        return "true or false";
    case quenvale::QVNumberTypeInt:
        return "a whole number from -2147483648 to 2147483647";
    case quenvale::QVNumberTypeInt64:
        return "a whole number";
    default:
        return "a number";
    }
}

} // namespace

engine::Ref* TreePath::find(engine::Dictionary* tree, const std::string& path)
{
    engine::Ref* node = tree;
    // With <= a trailing dot asks for an empty key instead of returning the value before it. For
    // "gameUser.CoinsCount", 19 characters long, at goes 0, 9, 20 and the loop ends.
    for (size_t at = 0; node && at <= path.size();) {
        Step step = nextStep(node, path.substr(at));
        node = child(node, step.key);
        at += step.consumed + 1;
    }
    return node;
}

std::string TreePath::set(engine::Dictionary* tree, const std::string& path, const std::string& text,
                          engine::Dictionary* templates)
{
    engine::Ref* node = tree;
    engine::Ref* shape = templates;
    for (size_t at = 0;;) {
        Step step = nextStep(node, path.substr(at));
        bool last = at + step.consumed >= path.size();
        engine::Ref* next = child(node, step.key);
        engine::Ref* nextShape = shape ? child(shape, step.key) : nullptr;
        if (!last) {
            if (!next)
                throw ToolFailure("unknown path \"" + path + "\": there is no \"" + path.substr(0, at + step.consumed) +
                                  "\" in the file");
            node = next;
            shape = nextShape;
            at += step.consumed + 1;
            continue;
        }
        engine::Ref* kind = next ? next : nextShape;
        engine::Dictionary* fields = fieldsOf(node);
        // A dictionary may gain a field that its template knows, but an array index has to exist
        // already.
        if (!kind || (!fields && !next))
            throw ToolFailure("unknown path \"" + path + "\": no such field in the file nor in its record");
        if (RecordTree::recordFields(kind) || engine::refCast<engine::Dictionary>(kind) ||
            engine::refCast<engine::Array>(kind))
            throw ToolFailure("\"" + path + "\" holds a record or a list; set one of its fields");
        engine::Ref* value = valueOfKind(kind, text);
        if (!value)
            throw ToolFailure("bad value \"" + text + "\" for " + path + ": give " + kindOf(kind));
        // Read before the write, after which the container holds the new value.
        std::string old = next ? describe(next) : "absent";
        // Without fields the node is an array, and a non-null next proves that its index was
        // checked, so the cast and stoul below hold.
        if (fields)
            fields->setObject(value, step.key);
        else
            engine::refCast<engine::Array>(node)->replaceObjectAtIndex(std::stoul(step.key), value);
        return old;
    }
}

std::string TreePath::describe(engine::Ref* value)
{
    nlohmann::ordered_json json = RecordTree::toJson(value);
    return RecordTree::dump(json);
}
