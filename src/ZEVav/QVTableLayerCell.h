// QVTableLayerCell: the node that shows one row of a table. It carries the identifier of
// the reuse queue it goes to when it scrolls out of view, and an optional background node
// that is shown while the cell is selected (faded in and out over 0.5 s when animated).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/scene/Node.h"

namespace quenvale {

class QVTableLayerCell : public engine::Node {
public:
    /// Autoreleased; a null identifier is the empty text.
    static QVTableLayerCell* create(const char* identifier);
    ~QVTableLayerCell() override;

    using engine::Node::init;
    virtual bool init(const char* identifier);

    /// Sizes the background node with the cell.
    void setContentSize(const engine::Size& size) override;
    virtual void setSelected(bool selected, bool animated);
    bool getIsSelected() const { return isSelected; }
    /// Kept, drawn behind everything else at the cell's origin, opaque only while selected.
    /// Null removes the one there is.
    void setSelectedBGNode(engine::Node* node);
    engine::Node* getSelectedBGNode() const { return selectedBGNode.get(); }
    engine::String* getReuseIdentifier() const { return reuseIdentifier.get(); }

protected:
    QVTableLayerCell() = default;

private:
    engine::RefPtr<engine::String> reuseIdentifier;
    engine::RefPtr<engine::Node> selectedBGNode;
    bool isSelected = false;
};

} // namespace quenvale
