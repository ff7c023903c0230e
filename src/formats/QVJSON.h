// QVJSON: the JSON facade that the archives, the server-time reply and the promotion
// list go through. It owns one parser and one writer; after a failed call its error
// trail is the failing component's.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "formats/QVJsonBase.h"
#include "formats/QVJsonParserInterface.h"
#include "formats/QVJsonWriterInterface.h"

namespace quenvale {

class QVError;
class QVJsonParser;
class QVJsonWriter;

class QVJSON : public QVJsonBase, public QVJsonParserInterface, public QVJsonWriterInterface {
public:
    /// Autoreleased, with a nesting limit of 512.
    static QVJSON* create();

    engine::Ref* objectWithString(const engine::String* text) override;
    /// On failure *error is the last error of the trail; on success it is left alone.
    engine::Ref* objectWithString(const engine::String* text, QVError** error);
    engine::Ref* objectWithString(const std::string& text, QVError** error = nullptr);

    engine::String* stringWithObject(engine::Ref* object) override;
    engine::String* stringWithObject(engine::Ref* object, QVError** error);

    bool humanReadable() const override;
    void setHumanReadable(bool value) override;
    /// Applies to the parser and the writer too.
    void setMaxDepth(unsigned depth) override;

private:
    QVJSON();

    template <typename Result>
    Result* finish(Result* result, QVJsonBase& component, QVError** error);

    engine::RefPtr<QVJsonParser> parser;
    engine::RefPtr<QVJsonWriter> writer;
};

} // namespace quenvale
