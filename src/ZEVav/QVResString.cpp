#include "ZEVav/QVResString.h"

#include "ZEVav/QVResCandidate.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace quenvale {

QVResString::QVResString() : text(engine::String::create("")) {}

QVResString::~QVResString() = default;

QVResString* QVResString::create()
{
    auto* value = new QVResString();
    value->autorelease();
    return value;
}

QVResString* QVResString::create(const char* a, const char* b, const char* c, const char* d,
                                 const char* e)
{
    const char* candidates[] = {a, b, c, d, e};
    QVResString* value = create();
    value->keep(candidates[rescandidate::fiveValueIndex()]);
    return value;
}

QVResString* QVResString::create(const char* a, const char* b, const char* c, const char* d,
                                 const char* e, const char* f)
{
    QVResString* value = create(a, b, c, d, e);
    value->setString(f, kQVResolution768x1280);
    return value;
}

void QVResString::keep(const char* newText)
{
    text.reset(engine::String::create(newText ? newText : ""));
    found = true;
}

void QVResString::setString(const char* newText, QVFitResolutionType fitType)
{
    if (rescandidate::matches(fitType))
        keep(newText);
}

void QVResString::setString(const char* newText, QVResolutionType deviceType)
{
    float scale = 0;
    if (rescandidate::matches(deviceType, scale))
        keep(newText);
}

engine::String* QVResString::getString() const
{
    if (!found)
        engine::log("WARNING: QVResString can't find string for this resolution!");
    return text.get();
}

} // namespace quenvale
