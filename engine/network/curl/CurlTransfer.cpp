#include "engine/network/curl/CurlTransfer.h"

#include <curl/curl.h>

namespace engine {

namespace {

CURL* easyOf(void* handle)
{
    return static_cast<CURL*>(handle);
}

CURLM* multiOf(void* handle)
{
    return static_cast<CURLM*>(handle);
}

std::string tooLargeText(size_t limit)
{
    return "response body larger than " + std::to_string(limit) + " bytes";
}

} // namespace

void CurlTransfer::globalInit()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

void CurlTransfer::globalCleanup()
{
    curl_global_cleanup();
}

CurlTransfer::CurlTransfer() : easy(curl_easy_init()), multi(curl_multi_init()) {}

CurlTransfer::~CurlTransfer()
{
    curl_multi_cleanup(multiOf(multi));
    curl_easy_cleanup(easyOf(easy));
}

void CurlTransfer::cancel()
{
    cancelled = true;
    curl_multi_wakeup(multiOf(multi));
}

size_t CurlTransfer::receive(char* data, size_t size, size_t count, void* target)
{
    auto body = static_cast<Body*>(target);
    size_t bytes = size * count;
    // Refusing the bytes makes libcurl stop the transfer, so a huge answer never fills memory.
    if (body->bytes.size() + bytes > body->limit) {
        body->tooLarge = true;
        return 0;
    }
    body->bytes.insert(body->bytes.end(), data, data + bytes);
    return bytes;
}

void CurlTransfer::configure(const Job& job, Body& body, char* errorText, curl_slist* headerList)
{
    CURL* handle = easyOf(easy);
    curl_easy_reset(handle);
    curl_easy_setopt(handle, CURLOPT_URL, job.url.c_str());
    // URLs may come from the network: only web addresses, never local files or other schemes.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, job.connectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, job.totalTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodySize));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    if (headerList)
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
    if (job.post) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, job.postData.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.postData.size()));
    }
}

// Drives the transfer until it ends or is cancelled; the wait wakes at once on cancel().
int CurlTransfer::run()
{
    CURLM* handles = multiOf(multi);
    curl_multi_add_handle(handles, easyOf(easy));
    CURLcode outcome = CURLE_OK;
    int running = 1;
    while (running > 0) {
        if (cancelled) {
            outcome = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_perform(handles, &running) != CURLM_OK) {
            outcome = CURLE_FAILED_INIT;
            break;
        }
        if (running > 0)
            curl_multi_poll(handles, nullptr, 0, 1000, nullptr);
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(handles, &queued))
        if (message->msg == CURLMSG_DONE && !cancelled)
            outcome = message->data.result;
    curl_multi_remove_handle(handles, easyOf(easy));
    return outcome;
}

CurlTransfer::Result CurlTransfer::perform(const Job& job)
{
    Result result;
    Body body{{}, job.maxBodySize};
    char errorText[CURL_ERROR_SIZE] = "";
    curl_slist* headerList = nullptr;
    for (const std::string& header : job.headers)
        headerList = curl_slist_append(headerList, header.c_str());
    configure(job, body, errorText, headerList);

    auto outcome = static_cast<CURLcode>(run());
    curl_easy_getinfo(easyOf(easy), CURLINFO_RESPONSE_CODE, &result.responseCode);
    curl_slist_free_all(headerList);

    if (outcome == CURLE_ABORTED_BY_CALLBACK || cancelled)
        result.error = "request cancelled";
    else if (body.tooLarge || outcome == CURLE_FILESIZE_EXCEEDED)
        result.error = tooLargeText(job.maxBodySize);
    else if (outcome != CURLE_OK)
        result.error = errorText[0] ? errorText : curl_easy_strerror(outcome);
    else if (result.responseCode < 200 || result.responseCode > 299)
        result.error = "HTTP status " + std::to_string(result.responseCode);
    result.succeed = result.error.empty();
    // A broken transfer leaves a partial body that nobody should read; an HTTP error keeps
    // the server's whole answer.
    if (outcome != CURLE_OK || body.tooLarge || cancelled)
        body.bytes.clear();
    result.body = std::move(body.bytes);
    return result;
}

} // namespace engine
