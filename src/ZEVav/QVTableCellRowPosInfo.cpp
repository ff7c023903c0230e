/*
 * Creates the autoreleased record of one row's start and end offsets.
 */
#include "ZEVav/QVTableCellRowPosInfo.h"

namespace quenvale {

QVTableCellRowPosInfo* QVTableCellRowPosInfo::create(float startOffset, float endOffset, int row)
{
    return engine::autoreleased(new QVTableCellRowPosInfo(startOffset, endOffset, row));
}

} // namespace quenvale
