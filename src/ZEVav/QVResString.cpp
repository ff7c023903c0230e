/*
 * Picks one text out of several candidates by handing them to a Choice, together with the function
 * that turns the chosen C string into an engine string.
 */
#include "ZEVav/QVResString.h"

#include "engine/base/String.h"

namespace quenvale {

namespace {

engine::RefPtr<engine::String> copyOf(const char* text)
{
    // Null becomes "" here, so String::create is never handed a null pointer.
    return engine::RefPtr<engine::String>(engine::String::create(text ? text : ""));
}

// Texts are never scaled.
engine::RefPtr<engine::String> copyOfUnscaled(const char* text, float)
{
    return copyOf(text);
}

} // namespace

// Starts from a real empty string, since a default RefPtr would leave getString with null when
// nothing is kept.
QVResString::QVResString() : text(copyOf("")) {}

QVResString::~QVResString() = default;

QVResString* QVResString::create()
{
    return engine::autoreleased(new QVResString());
}

QVResString* QVResString::create(const char* a, const char* b, const char* c, const char* d,
                                 const char* e)
{
    const char* candidates[] = {a, b, c, d, e};
    QVResString* value = create();
    value->text.keepCurrent(candidates, copyOf);
    return value;
}

QVResString* QVResString::create(const char* a, const char* b, const char* c, const char* d,
                                 const char* e, const char* f)
{
    // The five go first, so that on the 480 x 800 design f can replace c.
    QVResString* value = create(a, b, c, d, e);
    value->setString(f, kQVResolution768x1280);
    return value;
}

void QVResString::setString(const char* newText, QVFitResolutionType fitType)
{
    text.offer(newText, fitType, copyOf);
}

void QVResString::setString(const char* newText, QVResolutionType deviceType)
{
    text.offer(newText, deviceType, copyOfUnscaled);
}

engine::String* QVResString::getString() const
{
    return text.get("QVResString", "string").get();
}

} // namespace quenvale
