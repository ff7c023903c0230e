// CurlTransfer: one HTTP transfer at a time on libcurl, for the client's worker thread.
// It sees only plain data (no engine objects), so nothing reference-counted is touched off
// the main thread. cancel() may be called from any thread and ends a running transfer at
// once instead of at its next time-out.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

struct curl_slist;

namespace engine {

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
    };

    struct Result {
        bool succeed = false;
        long responseCode = 0;
        std::vector<char> body;
        std::string error;
    };

    /// Call once on the main thread before any transfer (and the matching cleanup last).
    static void globalInit();
    static void globalCleanup();

    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    Result perform(const Job& job);
    /// Ends the running transfer (and any started before reset()) with "request cancelled".
    void cancel();
    void reset() { cancelled = false; }

private:
    struct Body {
        std::vector<char> bytes;
        size_t limit;
        bool tooLarge = false;
    };

    static size_t receive(char* data, size_t size, size_t count, void* body);
    void configure(const Job& job, Body& body, char* errorText, curl_slist* headerList);
    int run();

    void* easy;
    void* multi;
    std::atomic<bool> cancelled{false};
};

} // namespace engine
