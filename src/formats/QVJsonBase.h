// QVJsonBase: what the JSON parser, writer and facade share: the trail of errors of the
// last call and the nesting limit.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Array;
}

namespace quenvale {

class QVError;

extern const char* const kQVJsonErrorDomain;

enum QVJsonErrorCode : int32_t {
    QVJsonErrorUnsupported = 1,
    QVJsonErrorNumber = 2,
    QVJsonErrorSyntax = 3,
    QVJsonErrorNotContainer = 4,
    QVJsonErrorControlCharacter = 5,
    QVJsonErrorUnicode = 6,
    QVJsonErrorDepth = 7,
    QVJsonErrorEscape = 8,
    QVJsonErrorTrailingComma = 9,
    QVJsonErrorTrailingText = 10,
    QVJsonErrorEndOfInput = 11,
    QVJsonErrorNoInput = 12,
};

class QVJsonBase : public engine::Ref {
public:
    /// Nesting deeper than this is refused whatever the limit is set to: reading,
    /// writing and freeing a tree each take stack in proportion to its depth.
    static constexpr unsigned kDeepestNesting = 1024;

    /// 0 lifts the limit up to kDeepestNesting.
    virtual void setMaxDepth(unsigned depth) { maximumDepth = depth; }
    virtual unsigned maxDepth() const { return maximumDepth; }
    /// The QVError objects of the last call, oldest first; null when there were none.
    virtual engine::Array* errorTrace() const { return errors.get(); }
    /// Appends an error of the JSON domain; a null message is kept as the empty text.
    virtual void addError(int32_t code, const char* message);
    virtual void clearErrorTrace();

protected:
    QVJsonBase() = default;
    /// Keeps every byte of the message, zeros included (a key may hold one).
    void addError(int32_t code, const std::string& message);
    /// One level deeper; false, with "Nested too deep" in the trail, past the limit.
    bool enterContainer();
    void setErrorTrace(engine::Array* trace);
    /// The last error of the trail, or null.
    QVError* lastError() const;

    unsigned depth = 0;

private:
    engine::RefPtr<engine::Array> errors;
    unsigned maximumDepth = 512;
};

} // namespace quenvale
