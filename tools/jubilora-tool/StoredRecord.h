// StoredRecord: a record read back from an archive (a QVCoder's fields) that can be written
// again as it was, field for field, without knowing its class: the archive writer asks a
// record to encode itself, and this one hands back what was read (nested records included).
#pragma once

#include "engine/base/RefPtr.h"
#include "formats/QVCoding.h"

namespace engine {
class Dictionary;
}

class StoredRecord : public quenvale::QVCoding {
public:
    /// Autoreleased, holding fields (kept); each nested record in them must already be a
    /// StoredRecord.
    static StoredRecord* create(engine::Dictionary* fields);

    void encodeWithCoder(quenvale::QVCoder* coder) override;
    void initWithCoder(quenvale::QVCoder* coder) override;

    engine::Dictionary* getFields() const { return fields.get(); }

private:
    StoredRecord() = default;

    engine::RefPtr<engine::Dictionary> fields;
};
