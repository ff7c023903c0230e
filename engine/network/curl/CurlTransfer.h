// CurlTransfer: one HTTP transfer on a libcurl easy handle, set up from plain data and read
// back as plain data (no engine objects), for the client's worker thread. CurlMulti drives
// it; it only holds what the transfer needs while it runs.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct curl_slist;

namespace engine {

class CertificateAuthorities;

class CurlTransfer {
public:
    struct Job {
        std::string url;
        bool post = false;
        std::string postData;
        std::vector<std::string> headers;
        long connectTimeoutSeconds = 30;
        long totalTimeoutSeconds = 60;
        size_t maxBodySize = 8 * 1024 * 1024;
        bool httpsOnly = false;
        /// Trusted besides the system's store; may be null.
        std::shared_ptr<const CertificateAuthorities> extraAuthorities;
    };

    struct Result {
        bool succeed = false;
        long responseCode = 0;
        std::vector<char> body;
        std::string error;
    };

    explicit CurlTransfer(Job job);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    /// The easy handle, for the multi handle that drives it.
    void* handle() const { return easy; }
    /// How it ended, once libcurl reports it done with code (a CURLcode).
    Result finish(int code);
    /// The outcome of a transfer stopped before its end.
    static Result cancelled();

private:
    struct Body {
        std::vector<char> bytes;
        size_t limit;
        bool tooLarge = false;
    };

    static size_t receive(char* data, size_t size, size_t count, void* body);
    void configure();

    Job job;
    void* easy;
    curl_slist* headerList = nullptr;
    Body body;
    std::array<char, 256> errorText{};
};

} // namespace engine
