/*
 * Forwards analytics calls to the Java class, one table row per function. Most functions only pick
 * their row and pass their arguments on in signature order. The attribute event first splits a
 * dictionary into two string lists, and the parameter query turns the Java text into a string
 * object. No state is kept between calls.
 */
#include "platform/QVJniUmengHelper.h"

#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/jni/JavaCall.h"
#include "platform/QVJniMethods.h"

using engine::JavaCall;

namespace quenvale {

namespace {

const engine::JavaMethod& method(QVJniMethod id)
{
    return qvJniMethod(id);
}

} // namespace

void QVUmengBeginLogPageView(const std::string& pageName)
{
    JavaCall::callVoid(method(QVJniMethod::UmengBeginLogPageView), pageName);
}

void QVUmengEndLogPageView(const std::string& pageName)
{
    JavaCall::callVoid(method(QVJniMethod::UmengEndLogPageView), pageName);
}

void QVUmengEvent(const std::string& eventId) { JavaCall::callVoid(method(QVJniMethod::UmengEvent), eventId); }

// Event id and label are both strings, so swapping them would still compile and fit the Java
// signature; the order has to be kept by hand.
void QVUmengEventLabel(const std::string& eventId, const std::string& label)
{
    JavaCall::callVoid(method(QVJniMethod::UmengEventLabel), eventId, label);
}

void QVUmengEventAcc(const std::string& eventId, int count)
{
    JavaCall::callVoid(method(QVJniMethod::UmengEventAcc), eventId, count);
}

void QVUmengEventLabelAcc(const std::string& eventId, const std::string& label, int count)
{
    JavaCall::callVoid(method(QVJniMethod::UmengEventLabelAcc), eventId, label, count);
}

void QVUmengEventAttributes(const std::string& eventId, const engine::Dictionary* attributes)
{
    // Entry i of one list belongs to entry i of the other, so each pass of the loop must add
    // exactly one item to both.
    std::vector<std::string> keys;
    std::vector<std::string> values;
    if (attributes) {
        for (const engine::Dictionary::Element& element : *attributes) {
            // The key type belongs to the whole dictionary and tells which key field to read. Java
            // expects text, so integer key 7 is sent as "7".
            keys.push_back(attributes->getKeyType() == engine::Dictionary::KeyType::Integer
                    ? std::to_string(element.integerKey)
                    : element.textKey);
            auto* text = engine::refCast<engine::String>(element.value.get());
            // A value that is not a string still takes a slot. With "level" holding the string "3"
            // and "score" holding another type, the lists are level, score and "3", "". Skipping
            // the second value would leave its key without a partner.
            values.push_back(text ? text->getString() : std::string());
        }
    }
    JavaCall::callVoid(method(QVJniMethod::UmengEventAttributes), eventId, keys, values);
}

void QVUmengBeginEvent(const std::string& eventId)
{
    JavaCall::callVoid(method(QVJniMethod::UmengBeginEvent), eventId);
}

void QVUmengEndEvent(const std::string& eventId) { JavaCall::callVoid(method(QVJniMethod::UmengEndEvent), eventId); }

void QVUmengBeginEventLabel(const std::string& eventId, const std::string& label)
{
    JavaCall::callVoid(method(QVJniMethod::UmengBeginEventLabel), eventId, label);
}

void QVUmengEndEventLabel(const std::string& eventId, const std::string& label)
{
    JavaCall::callVoid(method(QVJniMethod::UmengEndEventLabel), eventId, label);
}

// The Java parameter is a 32-bit int, so the longest duration that fits is 2,147,483,647
// milliseconds, about 24.8 days.
void QVUmengEventDuration(const std::string& eventId, int milliseconds)
{
    JavaCall::callVoid(method(QVJniMethod::UmengEventDuration), eventId, milliseconds);
}

void QVUmengEventDurationLabel(const std::string& eventId, const std::string& label, int milliseconds)
{
    JavaCall::callVoid(method(QVJniMethod::UmengEventDurationLabel), eventId, label, milliseconds);
}

void QVUmengUpdateOnlineConfig() { JavaCall::callVoid(method(QVJniMethod::UmengUpdateOnlineConfig)); }

engine::String* QVUmengGetConfigParams(const std::string& name)
{
    std::optional<std::string> text = JavaCall::callString(method(QVJniMethod::UmengGetConfigParams), name);
    // Tests whether an answer came, not whether it has text: an empty answer becomes an empty
    // string object, and only a missing one becomes null.
    return text ? engine::String::create(*text) : nullptr;
}

} // namespace quenvale
