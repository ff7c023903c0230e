// CurlMulti: runs any number of CurlTransfers at once on one libcurl multi handle, from
// the client's worker thread, so that a slow answer never holds another one back. Only
// wakeup() may be called from another thread.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/network/curl/CurlTransfer.h"

namespace engine {

class CurlMulti {
public:
    struct Finished {
        unsigned long number;
        CurlTransfer::Result result;
    };

    /// Call once on the main thread before any transfer (and the matching cleanup last).
    static void globalInit();
    static void globalCleanup();

    CurlMulti();
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    /// Starts a transfer; number names it in what step() returns.
    void add(unsigned long number, CurlTransfer::Job job);
    size_t running() const { return transfers.size(); }
    /// Moves every transfer on, then waits for the network, a transfer's own time-out or
    /// wakeup(), at most maxWaitMs; returns the transfers that ended.
    std::vector<Finished> step(int maxWaitMs);
    /// Ends every transfer still running, each as "request cancelled".
    std::vector<Finished> cancelAll();
    /// Ends a wait in step() at once; any thread.
    void wakeup();

private:
    std::vector<Finished> collectFinished();
    void remove(std::map<unsigned long, std::unique_ptr<CurlTransfer>>::iterator found);

    void* multi;
    std::map<unsigned long, std::unique_ptr<CurlTransfer>> transfers;
};

} // namespace engine
