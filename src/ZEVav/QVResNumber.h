// QVResNumber: a number (int, float, double or bool) that depends on the design
// resolution, such as a font size. It keeps the candidate for the design resolution
// picked at launch, in a QVNumber of the kind it was given as, and reads it in any kind.
#pragma once

#include <cstdint>

#include "ZEVav/QVResCandidate.h"
#include "ZEVav/QVResolutionType.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace quenvale {

class QVNumber;

class QVResNumber : public engine::Ref {
public:
    /// Autoreleased, holding an int 0 and nothing found yet.
    static QVResNumber* create();
    ~QVResNumber() override;
    /// Autoreleased, holding the candidate of the current design resolution (320x480,
    /// 320x568, 480x800, 720x1280, 768x1024). The six-value forms then offer the sixth,
    /// in pixels of the 768 x 1280 device, for the 480 x 800 design (divided by 1.6).
    static QVResNumber* create(int32_t v320x480, int32_t v320x568, int32_t v480x800,
                               int32_t v720x1280, int32_t v768x1024);
    static QVResNumber* create(int32_t v320x480, int32_t v320x568, int32_t v480x800,
                               int32_t v720x1280, int32_t v768x1024, int32_t v768x1280);
    static QVResNumber* create(float v320x480, float v320x568, float v480x800, float v720x1280,
                               float v768x1024);
    static QVResNumber* create(float v320x480, float v320x568, float v480x800, float v720x1280,
                               float v768x1024, float v768x1280);
    static QVResNumber* create(double v320x480, double v320x568, double v480x800,
                               double v720x1280, double v768x1024);
    static QVResNumber* create(double v320x480, double v320x568, double v480x800,
                               double v720x1280, double v768x1024, double v768x1280);
    static QVResNumber* create(bool v320x480, bool v320x568, bool v480x800, bool v720x1280,
                               bool v768x1024);
    static QVResNumber* create(bool v320x480, bool v320x568, bool v480x800, bool v720x1280,
                               bool v768x1024, bool v768x1280);

    /// Kept, in the argument's kind, when fitType is the current design resolution.
    void setNumber(int32_t value, QVFitResolutionType fitType);
    void setNumber(float value, QVFitResolutionType fitType);
    void setNumber(double value, QVFitResolutionType fitType);
    void setNumber(bool value, QVFitResolutionType fitType);
    /// In pixels of that device, kept when it maps to the current design resolution,
    /// divided by its content scale: an int becomes a float quotient; a bool is not divided.
    void setNumber(int32_t value, QVResolutionType deviceType);
    void setNumber(float value, QVResolutionType deviceType);
    void setNumber(double value, QVResolutionType deviceType);
    void setNumber(bool value, QVResolutionType deviceType);

    /// The kept number in each kind; with none kept, a warning line and zero.
    int32_t intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;

private:
    QVResNumber();

    template <typename T>
    static QVResNumber* createFromCandidates(const T (&candidates)[5]);

    rescandidate::Choice<engine::RefPtr<QVNumber>> number;
};

} // namespace quenvale
