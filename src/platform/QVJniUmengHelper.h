// The native side of the app's Java class QVJniUmengHelper: analytics events, page views
// and the online parameters. Arguments go in signature order: event id, label, count.
#pragma once

#include <string>

namespace engine {
class Dictionary;
class String;
}

namespace quenvale {

void QVUmengBeginLogPageView(const std::string& pageName);
void QVUmengEndLogPageView(const std::string& pageName);
void QVUmengEvent(const std::string& eventId);
void QVUmengEventLabel(const std::string& eventId, const std::string& label);
void QVUmengEventAcc(const std::string& eventId, int count);
void QVUmengEventLabelAcc(const std::string& eventId, const std::string& label, int count);
/// Keys (in the dictionary's order) and their texts as two parallel arrays; a null
/// dictionary sends two empty arrays, a value that is not a string is sent as "".
void QVUmengEventAttributes(const std::string& eventId, const engine::Dictionary* attributes);
void QVUmengBeginEvent(const std::string& eventId);
void QVUmengEndEvent(const std::string& eventId);
void QVUmengBeginEventLabel(const std::string& eventId, const std::string& label);
void QVUmengEndEventLabel(const std::string& eventId, const std::string& label);
void QVUmengEventDuration(const std::string& eventId, int milliseconds);
void QVUmengEventDurationLabel(const std::string& eventId, const std::string& label, int milliseconds);
void QVUmengUpdateOnlineConfig();
/// The parameter's text (empty when the Java side has none); null only when it cannot be asked.
engine::String* QVUmengGetConfigParams(const std::string& name);

} // namespace quenvale
