#include "engine/network/curl/CurlTransfer.h"

#include <curl/curl.h>

#include "engine/network/curl/CertificateAuthorities.h"

namespace engine {

namespace {

// libcurl gets only the buffer's address, not its length, so errorText must hold at least this
// many bytes.
static_assert(CURL_ERROR_SIZE <= 256, "the error text must fit its buffer");

CURL* easyOf(void* handle)
{
    return static_cast<CURL*>(handle);
}

std::string tooLargeText(size_t limit)
{
    return "response body larger than " + std::to_string(limit) + " bytes";
}

// libcurl has loaded the system's store into the TLS context by now; the extra authorities
// join it there.
CURLcode addAuthorities(CURL*, void* sslContext, void* authorities)
{
    static_cast<const CertificateAuthorities*>(authorities)->addTo(sslContext);
    return CURLE_OK;
}

} // namespace

// Members are built in the header's order, job before body, so the limit is read from the job
// already moved in.
CurlTransfer::CurlTransfer(Job value) : job(std::move(value)), easy(curl_easy_init()), body{{}, job.maxBodySize}
{
    for (const std::string& header : job.headers)
        headerList = curl_slist_append(headerList, header.c_str());
    configure();
}

CurlTransfer::~CurlTransfer()
{
    // The handle goes first: it refers to the header list, which libcurl does not copy.
    curl_easy_cleanup(easyOf(easy));
    curl_slist_free_all(headerList);
}

size_t CurlTransfer::receive(char* data, size_t size, size_t count, void* target)
{
    auto body = static_cast<Body*>(target);
    size_t bytes = size * count;
    // Refusing the bytes makes libcurl stop the transfer, so a huge answer never fills memory.
    if (body->bytes.size() + bytes > body->limit) {
        // libcurl reports a refused piece as a plain write error; this flag lets finish() name the
        // real cause. With a limit of 100 and 90 bytes held, 10 more are taken and 11 are refused.
        body->tooLarge = true;
        return 0;
    }
    body->bytes.insert(body->bytes.end(), data, data + bytes);
    return bytes;
}

void CurlTransfer::configure()
{
    CURL* handle = easyOf(easy);
    curl_easy_setopt(handle, CURLOPT_URL, job.url.c_str());
    // URLs may come from the network: only web addresses, never local files or other schemes;
    // a request that must be private never falls back to, or is redirected to, plain http.
    const char* protocols = job.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (job.extraAuthorities) {
        // The store libcurl may keep for later transfers must not take these in: a fresh one.
        curl_easy_setopt(handle, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &addAuthorities);
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, const_cast<CertificateAuthorities*>(job.extraAuthorities.get()));
    }
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, job.connectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, job.totalTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodySize));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText.data());
    if (headerList)
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
    if (job.post) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, job.postData.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.postData.size()));
    }
}

CurlTransfer::Result CurlTransfer::finish(int code)
{
    auto outcome = static_cast<CURLcode>(code);
    Result result;
    curl_easy_getinfo(easyOf(easy), CURLINFO_RESPONSE_CODE, &result.responseCode);
    if (body.tooLarge || outcome == CURLE_FILESIZE_EXCEEDED)
        result.error = tooLargeText(job.maxBodySize);
    else if (outcome != CURLE_OK)
        result.error = errorText[0] ? errorText.data() : curl_easy_strerror(outcome);
    else if (result.responseCode < 200 || result.responseCode > 299)
        result.error = "HTTP status " + std::to_string(result.responseCode);
    result.succeed = result.error.empty();
    // A broken transfer leaves a partial body that nobody should read; an HTTP error keeps
    // the server's whole answer.
    if (outcome != CURLE_OK || body.tooLarge)
        body.bytes.clear();
    // The bytes are moved out, so a second finish() would not return them again.
    result.body = std::move(body.bytes);
    return result;
}

CurlTransfer::Result CurlTransfer::cancelled()
{
    Result result;
    result.error = "request cancelled";
    return result;
}

} // namespace engine
