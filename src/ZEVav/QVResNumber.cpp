#include "ZEVav/QVResNumber.h"

#include "ZEVav/QVResCandidate.h"
#include "data/QVNumber.h"
#include "engine/base/Log.h"

namespace quenvale {

QVResNumber::QVResNumber() : number(QVNumber::create()) {}

QVResNumber::~QVResNumber() = default;

QVResNumber* QVResNumber::create()
{
    auto* value = new QVResNumber();
    value->autorelease();
    return value;
}

template <typename T>
QVResNumber* QVResNumber::createFromCandidates(const T (&candidates)[5])
{
    QVResNumber* value = create();
    value->keep(QVNumber::create(candidates[rescandidate::fiveValueIndex()]));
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

void QVResNumber::keep(QVNumber* value)
{
    number.reset(value);
    found = true;
}

void QVResNumber::setNumber(int32_t value, QVFitResolutionType fitType)
{
    if (rescandidate::matches(fitType))
        keep(QVNumber::create(value));
}

void QVResNumber::setNumber(float value, QVFitResolutionType fitType)
{
    if (rescandidate::matches(fitType))
        keep(QVNumber::create(value));
}

void QVResNumber::setNumber(double value, QVFitResolutionType fitType)
{
    if (rescandidate::matches(fitType))
        keep(QVNumber::create(value));
}

void QVResNumber::setNumber(bool value, QVFitResolutionType fitType)
{
    if (rescandidate::matches(fitType))
        keep(QVNumber::create(value));
}

void QVResNumber::setNumber(int32_t value, QVResolutionType deviceType)
{
    float scale = 0;
    if (!rescandidate::matches(deviceType, scale))
        return;
    // The quotient is kept as a float so 48 pixels at 1.6 read as exactly 30.
    if (scale != 0)
        keep(QVNumber::create(static_cast<float>(value) / scale));
    else
        keep(QVNumber::create(value));
}

void QVResNumber::setNumber(float value, QVResolutionType deviceType)
{
    float scale = 0;
    if (rescandidate::matches(deviceType, scale))
        keep(QVNumber::create(scale != 0 ? value / scale : value));
}

void QVResNumber::setNumber(double value, QVResolutionType deviceType)
{
    float scale = 0;
    if (rescandidate::matches(deviceType, scale))
        keep(QVNumber::create(scale != 0 ? value / scale : value));
}

void QVResNumber::setNumber(bool value, QVResolutionType deviceType)
{
    float scale = 0;
    if (rescandidate::matches(deviceType, scale))
        keep(QVNumber::create(value));
}

int32_t QVResNumber::intValue() const
{
    if (!found)
        engine::log("WARNING: QVResNumber can't find int for this resolution!");
    return number->intValue();
}

float QVResNumber::floatValue() const
{
    if (!found)
        engine::log("WARNING: QVResNumber can't find float for this resolution!");
    return number->floatValue();
}

double QVResNumber::doubleValue() const
{
    if (!found)
        engine::log("WARNING: QVResNumber can't find double for this resolution!");
    return number->doubleValue();
}

bool QVResNumber::boolValue() const
{
    if (!found)
        engine::log("WARNING: QVResNumber can't find bool for this resolution!");
    return number->boolValue();
}

} // namespace quenvale
