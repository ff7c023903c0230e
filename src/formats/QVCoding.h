// QVCoding: what a persistable record implements so that a QVCoder can store it.
//
// A record writes its fields into a coder in encodeWithCoder and reads them back in
// initWithCoder. There is no class registry: whoever owns a stored record gets it back
// as a QVCoder and decides which class to build from it.
#pragma once

#include "engine/base/Ref.h"

namespace quenvale {

class QVCoder;

class QVCoding : public engine::Ref {
public:
    /// Writes every persisted field of the record into coder.
    virtual void encodeWithCoder(QVCoder* coder) = 0;
    /// Reads the fields back; a missing or mistyped key gives the reader's fall-back.
    virtual void initWithCoder(QVCoder* coder) = 0;

protected:
    QVCoding() = default;
};

} // namespace quenvale
