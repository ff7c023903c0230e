// QVJsonWriterInterface: what prints a value tree as JSON text, compact unless asked to
// be human-readable.
#pragma once

namespace engine {
class Ref;
class String;
} // namespace engine

namespace quenvale {

class QVJsonWriterInterface {
public:
    /// The JSON text of a dictionary or array (autoreleased), or null with the error trail set.
    virtual engine::String* stringWithObject(engine::Ref* object) = 0;
    virtual bool humanReadable() const { return humanReadableFlag; }
    virtual void setHumanReadable(bool value) { humanReadableFlag = value; }

protected:
    QVJsonWriterInterface() = default;
    virtual ~QVJsonWriterInterface() = default;

private:
    bool humanReadableFlag = false;
};

} // namespace quenvale
