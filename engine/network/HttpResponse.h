// HttpResponse: how a request ended. Success means the transfer completed with a 2xx
// status; otherwise the error text says why (the body of an HTTP error is still kept).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
public:
    /// Autoreleased; keeps the request.
    static HttpResponse* create(HttpRequest* request);

    HttpRequest* getHttpRequest() const { return request.get(); }
    bool isSucceed() const { return succeed; }
    /// The HTTP status, or 0 when no answer arrived.
    long getResponseCode() const { return responseCode; }
    const std::vector<char>& getResponseData() const { return responseData; }
    std::string getResponseDataString() const { return std::string(responseData.begin(), responseData.end()); }
    /// Empty on success.
    const std::string& getErrorBuffer() const { return errorBuffer; }
    /// What the request's processor made of the body; null without a processor, after a
    /// failure, or when the processor made nothing of it.
    Ref* getProcessedObject() const { return processedObject.get(); }

    void setSucceed(bool value) { succeed = value; }
    void setResponseCode(long value) { responseCode = value; }
    void setResponseData(std::vector<char> value) { responseData = std::move(value); }
    void setErrorBuffer(const std::string& value) { errorBuffer = value; }
    void setProcessedObject(Ref* value) { processedObject.reset(value); }

private:
    explicit HttpResponse(HttpRequest* request);

    RefPtr<HttpRequest> request;
    bool succeed = false;
    long responseCode = 0;
    std::vector<char> responseData;
    std::string errorBuffer;
    RefPtr<Ref> processedObject;
};

} // namespace engine
