#include "formats/QVJsonBase.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "formats/QVError.h"

namespace quenvale {

const char* const kQVJsonErrorDomain = "QVJsonErrorDomain";

void QVJsonBase::addError(int32_t code, const char* message)
{
    addError(code, std::string(message ? message : ""));
}

void QVJsonBase::addError(int32_t code, const std::string& message)
{
    if (!errors)
        errors.reset(engine::Array::create());
    engine::Dictionary* userInfo = engine::Dictionary::create();
    userInfo->setObject(engine::String::create(message), kQVLocalizedDescriptionKey);
    errors->addObject(QVError::create(kQVJsonErrorDomain, code, userInfo));
}

bool QVJsonBase::enterContainer()
{
    ++depth;
    unsigned limit = maxDepth() == 0 ? kDeepestNesting : std::min(maxDepth(), kDeepestNesting);
    if (depth > limit) {
        addError(QVJsonErrorDepth, "Nested too deep");
        return false;
    }
    return true;
}

void QVJsonBase::clearErrorTrace()
{
    errors = nullptr;
}

void QVJsonBase::setErrorTrace(engine::Array* trace)
{
    errors.reset(trace);
}

QVError* QVJsonBase::lastError() const
{
    if (!errors)
        return nullptr;
    return engine::refCast<QVError>(errors->lastObject());
}

} // namespace quenvale
