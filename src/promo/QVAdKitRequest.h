// QVAdKitRequest: the promotion kit's HTTP request, carrying one object that lives as
// long as the request (the manager that waits for the answer, say).
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"

namespace quenvale {

class QVAdKitRequest : public engine::HttpRequest {
public:
    /// Autoreleased; a GET with no URL yet.
    static QVAdKitRequest* create();
    ~QVAdKitRequest() override;

    engine::Ref* getUserObject() const { return userObject.get(); }
    /// Retained until replaced or the request dies.
    void setUserObject(engine::Ref* object) { userObject.reset(object); }

private:
    QVAdKitRequest() = default;

    engine::RefPtr<engine::Ref> userObject;
};

} // namespace quenvale
