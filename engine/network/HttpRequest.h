// HttpRequest: what to fetch and whom to tell. The client keeps the request alive until
// its completion has been delivered; derived requests may carry more of their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    /// Called on the main thread, once, when the request has ended in any way.
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    /// Autoreleased; a GET with no URL yet.
    static HttpRequest* create();

    void setRequestType(Type value) { type = value; }
    Type getRequestType() const { return type; }
    void setUrl(const std::string& value) { url = value; }
    const std::string& getUrl() const { return url; }
    void setTag(const std::string& value) { tag = value; }
    const std::string& getTag() const { return tag; }
    /// Retained until the request dies or the data is replaced.
    void setUserData(Ref* value) { userData.reset(value); }
    Ref* getUserData() const { return userData.get(); }
    /// The body of a POST.
    void setRequestData(const std::string& value) { requestData = value; }
    const std::string& getRequestData() const { return requestData; }
    /// Extra header lines, each "Name: value".
    void setHeaders(const std::vector<std::string>& value) { headers = value; }
    const std::vector<std::string>& getHeaders() const { return headers; }

    void setResponseCallback(Callback value) { callback = std::move(value); }
    /// The target is not retained; it keeps itself alive while the request runs.
    template <typename T>
    void setResponseCallback(T* target, void (T::*selector)(HttpClient*, HttpResponse*))
    {
        callback = [target, selector](HttpClient* client, HttpResponse* response) {
            (target->*selector)(client, response);
        };
    }
    const Callback& getResponseCallback() const { return callback; }

protected:
    HttpRequest() = default;

private:
    Type type = Type::Get;
    std::string url;
    std::string tag;
    RefPtr<Ref> userData;
    std::string requestData;
    std::vector<std::string> headers;
    Callback callback;
};

} // namespace engine
