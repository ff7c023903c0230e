// QVError: a failure report: a domain, a code and a user-info dictionary that carries
// the readable message under "QVLocalizedDescriptionKey".
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Dictionary;
class String;
} // namespace engine

namespace quenvale {

extern const char* const kQVErrorDomainDefault;
extern const char* const kQVLocalizedDescriptionKey;
extern const char* const kQVLocalizedFailureReasonErrorKey;

class QVError : public engine::Ref {
public:
    /// Autoreleased; domain "QVErrorDomainDefault", code 0, no user info.
    static QVError* create();
    /// Autoreleased; userInfo (may be null) is kept.
    static QVError* create(const std::string& domain, int32_t code, engine::Dictionary* userInfo);

    int32_t getCode() const { return code; }
    const std::string& getDomain() const { return domain; }
    engine::Dictionary* getUserInfo() const { return userInfo.get(); }
    /// The text under "QVLocalizedDescriptionKey", or null.
    engine::String* localizedDescription() const;
    /// The text under "QVLocalizedFailureReasonErrorKey", or null.
    engine::String* localizedFailureReason() const;

private:
    QVError() = default;
    engine::String* userInfoText(const char* key) const;

    int32_t code = 0;
    std::string domain = kQVErrorDomainDefault;
    engine::RefPtr<engine::Dictionary> userInfo;
};

} // namespace quenvale
