/*
 * Passes analytics calls straight to the bridge functions and keeps no state. The bridge functions
 * have a distinct name for each argument shape, so the overloads here choose by type: a label, a
 * count, both, or a dictionary. Begin and end calls are forwarded independently, and nothing here
 * pairs them or checks their order.
 */
#include "platform/QVUmengHelper.h"

#include "engine/base/String.h"
#include "platform/QVJniUmengHelper.h"

namespace quenvale {

void QVUmengHelper::beginLogPageView(const std::string& pageName) { QVUmengBeginLogPageView(pageName); }
void QVUmengHelper::endLogPageView(const std::string& pageName) { QVUmengEndLogPageView(pageName); }
void QVUmengHelper::event(const std::string& eventId) { QVUmengEvent(eventId); }
void QVUmengHelper::event(const std::string& eventId, const std::string& label) { QVUmengEventLabel(eventId, label); }
// A count goes to the accumulating variant, so an int argument is never sent as a label.
void QVUmengHelper::event(const std::string& eventId, int count) { QVUmengEventAcc(eventId, count); }

void QVUmengHelper::event(const std::string& eventId, const std::string& label, int count)
{
    QVUmengEventLabelAcc(eventId, label, count);
}

void QVUmengHelper::event(const std::string& eventId, const engine::Dictionary* attributes)
{
    QVUmengEventAttributes(eventId, attributes);
}

void QVUmengHelper::beginEvent(const std::string& eventId) { QVUmengBeginEvent(eventId); }
void QVUmengHelper::endEvent(const std::string& eventId) { QVUmengEndEvent(eventId); }

void QVUmengHelper::beginEvent(const std::string& eventId, const std::string& label)
{
    QVUmengBeginEventLabel(eventId, label);
}

void QVUmengHelper::endEvent(const std::string& eventId, const std::string& label)
{
    QVUmengEndEventLabel(eventId, label);
}

void QVUmengHelper::eventDuration(const std::string& eventId, int milliseconds)
{
    QVUmengEventDuration(eventId, milliseconds);
}

void QVUmengHelper::eventDuration(const std::string& eventId, const std::string& label, int milliseconds)
{
    QVUmengEventDurationLabel(eventId, label, milliseconds);
}

void QVUmengHelper::updateOnlineConfig() { QVUmengUpdateOnlineConfig(); }

// Turns the engine string into a std::string of the caller's own. A null answer becomes "", so a
// caller cannot tell an unset parameter from one set to an empty text.
std::string QVUmengHelper::getConfigParams(const std::string& name)
{
    engine::String* text = QVUmengGetConfigParams(name);
    return text ? text->getString() : std::string();
}

} // namespace quenvale
