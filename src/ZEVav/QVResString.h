// QVResString: a text that depends on the design resolution (an art file name, say). It
// keeps a copy of the candidate for the design resolution picked at launch; texts are
// never scaled.
#pragma once

#include "ZEVav/QVResCandidate.h"
#include "ZEVav/QVResolutionType.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class String;
}

namespace quenvale {

class QVResString : public engine::Ref {
public:
    /// Autoreleased, holding an empty text and nothing found yet.
    static QVResString* create();
    ~QVResString() override;
    /// Autoreleased, holding the candidate of the current design resolution (320x480,
    /// 320x568, 480x800, 720x1280, 768x1024); the six-value form then offers the sixth
    /// for the 768 x 1280 device, which belongs to the 480 x 800 design.
    static QVResString* create(const char* v320x480, const char* v320x568, const char* v480x800,
                               const char* v720x1280, const char* v768x1024);
    static QVResString* create(const char* v320x480, const char* v320x568, const char* v480x800,
                               const char* v720x1280, const char* v768x1024, const char* v768x1280);

    /// A copy is kept when fitType is the current design resolution; null counts as "".
    void setString(const char* text, QVFitResolutionType fitType);
    /// A copy is kept when the device maps to the current design resolution.
    void setString(const char* text, QVResolutionType deviceType);
    /// The kept text; with none kept, a warning line and the empty text.
    engine::String* getString() const;

private:
    QVResString();

    rescandidate::Choice<engine::RefPtr<engine::String>> text;
};

} // namespace quenvale
