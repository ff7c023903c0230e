// QVTableLayerDataSource: supplies a table's rows. The table does not own it.
#pragma once

namespace quenvale {

class QVTableLayer;
class QVTableLayerCell;

class QVTableLayerDataSource {
public:
    virtual ~QVTableLayerDataSource() = default;
    virtual int numberOfRowsInTableLayer(QVTableLayer* table) = 0;
    /// The cell to show for row (autoreleased, or taken from the table's reuse queues with
    /// dequeueReusableCellWithIdentifier), or null to leave the row empty.
    virtual QVTableLayerCell* tableLayerCellForRow(QVTableLayer* table, int row) = 0;
    /// Points. A negative height for row 0 means every row has the table's row height.
    virtual float tableLayerHeightForRow(QVTableLayer* table, int row) = 0;
};

} // namespace quenvale
