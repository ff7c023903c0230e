// QVTableCellRowPosInfo: where one row of a table with row heights of its own lies,
// measured downward from the top of the table in points.
#pragma once

#include "engine/base/Ref.h"

namespace quenvale {

class QVTableCellRowPosInfo : public engine::Ref {
public:
    /// Autoreleased.
    static QVTableCellRowPosInfo* create(float startOffset, float endOffset, int row);

    float getStartOffset() const { return startOffset; }
    float getEndOffset() const { return endOffset; }
    int getRow() const { return row; }

private:
    QVTableCellRowPosInfo(float start, float end, int rowValue) : startOffset(start), endOffset(end), row(rowValue) {}

    float startOffset;
    float endOffset;
    int row;
};

} // namespace quenvale
