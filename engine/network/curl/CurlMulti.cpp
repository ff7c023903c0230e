/*
 * Drives many transfers on one libcurl multi handle. add() registers a transfer under its number,
 * step() moves the network along and returns those that ended, and cancelAll() ends the rest. The
 * transfers map owns the CurlTransfer objects, and both ways out go through remove(), which
 * detaches the handle before destroying it.
 */
#include "engine/network/curl/CurlMulti.h"

#include <curl/curl.h>

namespace engine {

namespace {

CURLM* multiOf(void* handle)
{
    return static_cast<CURLM*>(handle);
}

} // namespace

void CurlMulti::globalInit()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

void CurlMulti::globalCleanup()
{
    curl_global_cleanup();
}

CurlMulti::CurlMulti() : multi(curl_multi_init()) {}

CurlMulti::~CurlMulti()
{
    // Handles have to leave the multi handle before it is cleaned up; the cancelled results are
    // dropped here.
    cancelAll();
    curl_multi_cleanup(multiOf(multi));
}

void CurlMulti::add(unsigned long number, CurlTransfer::Job job)
{
    auto transfer = std::make_unique<CurlTransfer>(std::move(job));
    // The number finds the transfer again when libcurl reports it done.
    curl_easy_setopt(static_cast<CURL*>(transfer->handle()), CURLOPT_PRIVATE, reinterpret_cast<void*>(number));
    curl_multi_add_handle(multiOf(multi), static_cast<CURL*>(transfer->handle()));
    transfers[number] = std::move(transfer);
}

std::vector<CurlMulti::Finished> CurlMulti::step(int maxWaitMs)
{
    int stillRunning = 0;
    curl_multi_perform(multiOf(multi), &stillRunning);
    std::vector<Finished> finished = collectFinished();
    // Transfers that have already ended are returned at once, without waiting in the poll below.
    if (!finished.empty())
        return finished;
    long wait = -1;
    curl_multi_timeout(multiOf(multi), &wait);
    // libcurl gives -1 when it has no timer. With maxWaitMs 1000, -1 and 5000 both become 1000,
    // while 20 stays 20.
    if (wait < 0 || wait > maxWaitMs)
        wait = maxWaitMs;
    curl_multi_poll(multiOf(multi), nullptr, 0, static_cast<int>(wait), nullptr);
    curl_multi_perform(multiOf(multi), &stillRunning);
    return collectFinished();
}

std::vector<CurlMulti::Finished> CurlMulti::collectFinished()
{
    std::vector<Finished> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi), &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* number = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &number);
        auto found = transfers.find(reinterpret_cast<unsigned long>(number));
        if (found == transfers.end())
            continue;
        // The result is read before remove(), which invalidates the message and destroys the
        // transfer.
        finished.push_back({found->first, found->second->finish(message->data.result)});
        remove(found);
    }
    return finished;
}

std::vector<CurlMulti::Finished> CurlMulti::cancelAll()
{
    std::vector<Finished> cancelled;
    while (!transfers.empty()) {
        cancelled.push_back({transfers.begin()->first, CurlTransfer::cancelled()});
        remove(transfers.begin());
    }
    return cancelled;
}

void CurlMulti::remove(std::map<unsigned long, std::unique_ptr<CurlTransfer>>::iterator found)
{
    curl_multi_remove_handle(multiOf(multi), static_cast<CURL*>(found->second->handle()));
    transfers.erase(found);
}

void CurlMulti::wakeup()
{
    // Can be called from another thread: it ends the curl_multi_poll() in step() early.
    curl_multi_wakeup(multiOf(multi));
}

} // namespace engine
