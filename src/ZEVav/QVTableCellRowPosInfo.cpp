#include "ZEVav/QVTableCellRowPosInfo.h"

namespace quenvale {

QVTableCellRowPosInfo* QVTableCellRowPosInfo::create(float startOffset, float endOffset, int row)
{
    auto* info = new QVTableCellRowPosInfo(startOffset, endOffset, row);
    info->autorelease();
    return info;
}

} // namespace quenvale
