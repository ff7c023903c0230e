// QVJsonParserInterface: what reads JSON text into a value tree.
#pragma once

namespace engine {
class Ref;
class String;
} // namespace engine

namespace quenvale {

class QVJsonParserInterface {
public:
    /// The dictionary or array of text (autoreleased), or null with the error trail set.
    virtual engine::Ref* objectWithString(const engine::String* text) = 0;

protected:
    QVJsonParserInterface() = default;
    virtual ~QVJsonParserInterface() = default;
};

} // namespace quenvale
