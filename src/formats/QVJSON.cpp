#include "formats/QVJSON.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "formats/QVError.h"
#include "formats/QVJsonParser.h"
#include "formats/QVJsonWriter.h"

namespace quenvale {

namespace {
constexpr unsigned kDefaultMaxDepth = 512;
}

QVJSON::QVJSON()
    : parser(QVJsonParser::create()), writer(QVJsonWriter::create())
{
}

QVJSON* QVJSON::create()
{
    auto* json = new QVJSON();
    json->setMaxDepth(kDefaultMaxDepth);
    json->autorelease();
    return json;
}

template <typename Result>
Result* QVJSON::finish(Result* result, QVJsonBase& component, QVError** error)
{
    if (!result) {
        engine::Array* trace = component.errorTrace();
        setErrorTrace(trace ? engine::Array::createWithArray(trace) : nullptr);
        if (error)
            *error = lastError();
    }
    return result;
}

engine::Ref* QVJSON::objectWithString(const engine::String* text)
{
    return objectWithString(text, nullptr);
}

engine::Ref* QVJSON::objectWithString(const engine::String* text, QVError** error)
{
    return finish(parser->objectWithString(text), *parser, error);
}

engine::Ref* QVJSON::objectWithString(const std::string& text, QVError** error)
{
    return finish(parser->objectWithString(text), *parser, error);
}

engine::String* QVJSON::stringWithObject(engine::Ref* object)
{
    return stringWithObject(object, nullptr);
}

engine::String* QVJSON::stringWithObject(engine::Ref* object, QVError** error)
{
    return finish(writer->stringWithObject(object), *writer, error);
}

bool QVJSON::humanReadable() const
{
    return writer->humanReadable();
}

void QVJSON::setHumanReadable(bool value)
{
    writer->setHumanReadable(value);
}

void QVJSON::setMaxDepth(unsigned depth)
{
    QVJsonBase::setMaxDepth(depth);
    parser->setMaxDepth(depth);
    writer->setMaxDepth(depth);
}

} // namespace quenvale
