/*
 * Collects JSON errors in an array, each as a QVError with its message in a dictionary. The array
 * is absent until something is recorded or handed in, so lastError checks for it first.
 */
#include "data/QVJsonBase.h"

#include "data/QVError.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace quenvale {

const char* const kQVJsonErrorDomain = "QVJsonErrorDomain";

void QVJsonBase::addError(int32_t code, const char* message)
{
    // A trace handed to setErrorTrace is extended; otherwise the first error creates one.
    if (!errors)
        errors.reset(engine::Array::create());
    engine::Dictionary* userInfo = engine::Dictionary::create();
    userInfo->setObject(engine::String::create(message ? message : ""), kQVLocalizedDescriptionKey);
    errors->addObject(QVError::create(kQVJsonErrorDomain, code, userInfo));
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
