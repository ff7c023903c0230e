/*
 * Carries a record's fields from reading to writing: initWithCoder takes them from a coder, and
 * encodeWithCoder hands them to another, each through the coder call for its kind.
 */
#include "StoredRecord.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "formats/QVCoder.h"

StoredRecord* StoredRecord::create(engine::Dictionary* fields)
{
    auto* record = new StoredRecord();
    // A null argument gives an empty record, so the loop in encodeWithCoder has a dictionary to
    // walk.
    record->fields.reset(fields ? fields : engine::Dictionary::create());
    record->autorelease();
    return record;
}

void StoredRecord::encodeWithCoder(quenvale::QVCoder* coder)
{
    for (const engine::Dictionary::Element& element : *fields) {
        engine::Ref* value = element.value.get();
        // Records, arrays and dictionaries go through the coder's own encoding; whatever is left
        // is set in its dictionary unchanged.
        if (auto* record = engine::refCast<StoredRecord>(value))
            coder->encodeObjectForKey(record, element.textKey);
        else if (auto* array = engine::refCast<engine::Array>(value))
            coder->encodeArrayForKey(array, element.textKey);
        else if (auto* dictionary = engine::refCast<engine::Dictionary>(value))
            coder->encodeDictionaryForKey(dictionary, element.textKey);
        else
            coder->getEncodeDic()->setObject(value, element.textKey);
    }
}

void StoredRecord::initWithCoder(quenvale::QVCoder* coder)
{
    fields.reset(engine::Dictionary::createWithDictionary(coder->getEncodeDic()));
}
