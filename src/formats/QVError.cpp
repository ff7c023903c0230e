#include "formats/QVError.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace quenvale {

const char* const kQVErrorDomainDefault = "QVErrorDomainDefault";
const char* const kQVLocalizedDescriptionKey = "QVLocalizedDescriptionKey";
const char* const kQVLocalizedFailureReasonErrorKey = "QVLocalizedFailureReasonErrorKey";

QVError* QVError::create()
{
    return engine::autoreleased(new QVError());
}

QVError* QVError::create(const std::string& domain, int32_t code, engine::Dictionary* userInfo)
{
    QVError* error = create();
    error->domain = domain;
    error->code = code;
    error->userInfo.reset(userInfo);
    return error;
}

engine::String* QVError::localizedDescription() const
{
    return userInfoText(kQVLocalizedDescriptionKey);
}

engine::String* QVError::localizedFailureReason() const
{
    return userInfoText(kQVLocalizedFailureReasonErrorKey);
}

engine::String* QVError::userInfoText(const char* key) const
{
    if (!userInfo)
        return nullptr;
    return engine::refCast<engine::String>(userInfo->objectForKey(key));
}

} // namespace quenvale
