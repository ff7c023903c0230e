/*
 * Builds numbers that vary with the design resolution and reads them back in any kind. The
 * factories and setters pass candidates to one shared Choice together with a conversion function,
 * which boxes the raw value as a QVNumber. Values given for a design resolution are boxed as they
 * are, while those given for a device go through a function that also takes the content scale. The
 * getters read whatever box was kept last, so setters must run before the value is read.
 */
#include "ZEVav/QVResNumber.h"

#include "formats/QVNumber.h"

namespace quenvale {

namespace {

// T selects the QVNumber::create overload, so the box has the kind of the argument.
template <typename T>
engine::RefPtr<QVNumber> numberOf(T value)
{
    return engine::RefPtr<QVNumber>(QVNumber::create(value));
}

// The quotient of an int is kept as a float so 48 pixels at 1.6 read as exactly 30.
engine::RefPtr<QVNumber> scaledInt(int32_t value, float scale)
{
    return numberOf(static_cast<float>(value) / scale);
}

template <typename T>
engine::RefPtr<QVNumber> scaled(T value, float scale)
{
    // A float divides as float; for a double the scale is widened, so the quotient is kept as a
    // double.
    return numberOf(value / scale);
}

// A truth is never divided.
engine::RefPtr<QVNumber> unscaledBool(bool value, float)
{
    // The unnamed scale only matches the signature of the other device converters. Dividing would
    // turn true at 1.6 into the float 0.625.
    return numberOf(value);
}

} // namespace

// Starting with a default number gives the getters an object to call even before a candidate is
// kept.
QVResNumber::QVResNumber() : number(engine::RefPtr<QVNumber>(QVNumber::create())) {}

QVResNumber::~QVResNumber() = default;

QVResNumber* QVResNumber::create()
{
    return engine::autoreleased(new QVResNumber());
}

// The array reference fixes the count at five at compile time. Position alone ties a value to its
// resolution, so the order must stay as the header lists it.
template <typename T>
QVResNumber* QVResNumber::createFromCandidates(const T (&candidates)[5])
{
    QVResNumber* value = create();
    value->number.keepCurrent(candidates, numberOf<T>);
    return value;
}

QVResNumber* QVResNumber::create(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    const int32_t candidates[] = {a, b, c, d, e};
    return createFromCandidates(candidates);
}

QVResNumber* QVResNumber::create(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f)
{
    QVResNumber* value = create(a, b, c, d, e);
    // The enumerator's type selects the device overload, which scales. On the 480 x 800 design, c
    // = 20 and f = 48 end as 48 / 1.6 = 30; on other designs the earlier pick stays.
    value->setNumber(f, kQVResolution768x1280);
    return value;
}

QVResNumber* QVResNumber::create(float a, float b, float c, float d, float e)
{
    const float candidates[] = {a, b, c, d, e};
    return createFromCandidates(candidates);
}

QVResNumber* QVResNumber::create(float a, float b, float c, float d, float e, float f)
{
    QVResNumber* value = create(a, b, c, d, e);
    value->setNumber(f, kQVResolution768x1280);
    return value;
}

QVResNumber* QVResNumber::create(double a, double b, double c, double d, double e)
{
    const double candidates[] = {a, b, c, d, e};
    return createFromCandidates(candidates);
}

QVResNumber* QVResNumber::create(double a, double b, double c, double d, double e, double f)
{
    QVResNumber* value = create(a, b, c, d, e);
    value->setNumber(f, kQVResolution768x1280);
    return value;
}

QVResNumber* QVResNumber::create(bool a, bool b, bool c, bool d, bool e)
{
    const bool candidates[] = {a, b, c, d, e};
    return createFromCandidates(candidates);
}

QVResNumber* QVResNumber::create(bool a, bool b, bool c, bool d, bool e, bool f)
{
    QVResNumber* value = create(a, b, c, d, e);
    value->setNumber(f, kQVResolution768x1280);
    return value;
}

void QVResNumber::setNumber(int32_t value, QVFitResolutionType fitType)
{
    number.offer(value, fitType, numberOf<int32_t>);
}

void QVResNumber::setNumber(float value, QVFitResolutionType fitType)
{
    number.offer(value, fitType, numberOf<float>);
}

void QVResNumber::setNumber(double value, QVFitResolutionType fitType)
{
    number.offer(value, fitType, numberOf<double>);
}

void QVResNumber::setNumber(bool value, QVFitResolutionType fitType)
{
    number.offer(value, fitType, numberOf<bool>);
}

void QVResNumber::setNumber(int32_t value, QVResolutionType deviceType)
{
    // Unlike the design resolution overload, this one changes the kind: 25 at 1.6 is kept as the
    // float 15.625.
    number.offer(value, deviceType, scaledInt);
}

void QVResNumber::setNumber(float value, QVResolutionType deviceType)
{
    number.offer(value, deviceType, scaled<float>);
}

void QVResNumber::setNumber(double value, QVResolutionType deviceType)
{
    number.offer(value, deviceType, scaled<double>);
}

void QVResNumber::setNumber(bool value, QVResolutionType deviceType)
{
    number.offer(value, deviceType, unscaledBool);
}

int32_t QVResNumber::intValue() const
{
    // The kept QVNumber does the conversion, so the getter need not match the kind that was set.
    return number.get("QVResNumber", "int")->intValue();
}

float QVResNumber::floatValue() const
{
    return number.get("QVResNumber", "float")->floatValue();
}

double QVResNumber::doubleValue() const
{
    return number.get("QVResNumber", "double")->doubleValue();
}

bool QVResNumber::boolValue() const
{
    return number.get("QVResNumber", "bool")->boolValue();
}

} // namespace quenvale
