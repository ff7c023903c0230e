// QVAdRequestManagerDelegate: who hears how the promotion lists' downloads ended.
#pragma once

#include <string>

namespace engine {
class Array;
}

namespace quenvale {

class QVAdRequestManagerDelegate {
public:
    virtual ~QVAdRequestManagerDelegate() = default;

    /// error: "", the transport's error text or "Parser Failed".
    virtual void didLoadFeatureListFailed(const std::string& error) = 0;
    /// The accepted QVAdUnit objects, best first.
    virtual void didLoadFeatureList(engine::Array* units) = 0;
    virtual void didLoadWallListFailed(const std::string& error) = 0;
    virtual void didLoadWallList(engine::Array* units) = 0;
};

} // namespace quenvale
