// QVNull: the JSON null inside the engine's value trees.
#pragma once

#include "engine/base/Ref.h"

namespace quenvale {

class QVNull : public engine::Ref {
public:
    /// Autoreleased.
    static QVNull* create();

private:
    QVNull() = default;
};

} // namespace quenvale
