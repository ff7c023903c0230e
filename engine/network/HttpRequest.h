// HttpRequest: what to fetch, how long to wait for it, what to make of the answer and whom
// to tell. The client keeps the request alive until its completion has been delivered;
// derived requests may carry more of their own.
#pragma once

#include <cstddef>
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
    /// Work on a successful answer's body, run on the client's processing thread so that
    /// decoding and parsing never hold a frame. It may touch only the body and what it
    /// captured by value (no singleton, no object the main thread also holds); what it
    /// makes and returns reaches the completion as HttpResponse::getProcessedObject().
    /// Its log lines are written on the main thread just before the completion.
    using Processor = std::function<RefPtr<Ref>(const std::vector<char>& body)>;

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

    /// Seconds to wait for the connection, and for the whole transfer; 0 (the default)
    /// takes the client's setting.
    void setTimeoutForConnect(int seconds) { connectTimeout = seconds; }
    int getTimeoutForConnect() const { return connectTimeout; }
    void setTimeoutForRead(int seconds) { readTimeout = seconds; }
    int getTimeoutForRead() const { return readTimeout; }

    /// Only https, redirects included, with the peer's certificate and name checked; a
    /// plain-http URL fails without being sent.
    void setHttpsOnly(bool value) { httpsOnly = value; }
    bool isHttpsOnly() const { return httpsOnly; }
    /// A longer answer fails (refused by its announced length before it is read, else
    /// stopped at the limit); 0 (the default) takes the client's limit.
    void setMaxBodySize(size_t bytes) { maxBodySize = bytes; }
    size_t getMaxBodySize() const { return maxBodySize; }

    void setResponseProcessor(Processor value) { processor = std::move(value); }
    const Processor& getResponseProcessor() const { return processor; }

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
    int connectTimeout = 0;
    int readTimeout = 0;
    bool httpsOnly = false;
    size_t maxBodySize = 0;
    Processor processor;
    Callback callback;
};

} // namespace engine
