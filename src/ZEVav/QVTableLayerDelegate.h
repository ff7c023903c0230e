// QVTableLayerDelegate: told when the player taps a row. The table does not own it.
#pragma once

namespace quenvale {

class QVTableLayer;

class QVTableLayerDelegate {
public:
    virtual ~QVTableLayerDelegate() = default;
    /// A touch went down and up on the row's cell without moving.
    virtual void tableLayerDidSelectRow(QVTableLayer* table, int row) = 0;
};

} // namespace quenvale
