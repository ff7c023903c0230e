// LabelProtocol: what every kind of label offers, so menu items can set their text
// whatever label they carry.
#pragma once

#include <string>

namespace engine {

class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace engine
