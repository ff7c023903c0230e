/*
 * A request goes from the queue to the worker in run(), which writes it with the mutex released;
 * finish() then records its number in paths and its completions in outcomes. One mutex guards all
 * of this state. The wake condition tells the worker of a new request or the stop, and ended tells
 * waiting callers that a write is over. Completions run in deliverCompletions(), reached from the
 * scheduler, from write() and from both waits.
 */
#include "engine/platform/BackgroundFileWriter.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "engine/platform/DurableFile.h"

namespace engine {

BackgroundFileWriter* BackgroundFileWriter::getInstance()
{
    static BackgroundFileWriter instance;
    return &instance;
}

BackgroundFileWriter::BackgroundFileWriter()
{
    // The scheduler is made first so that it outlives the writer and its last hand-overs.
    Scheduler::getInstance();
    worker = std::thread([this] { run(); });
}

BackgroundFileWriter::~BackgroundFileWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // falling asleep.
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

BackgroundFileWriter::Ticket BackgroundFileWriter::write(const std::string& path, Contents contents,
                                                         const std::string& backup, Completion completion)
{
    ENGINE_ASSERT(contents != nullptr);
    if (!contents)
        return Ticket();
    // Done before the mutex is taken, because it locks the same non-recursive mutex and a
    // completion may itself call write().
    deliverCompletions();
    Ticket ticket;
    ticket.path = path;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ticket.number = nextNumber++;
        Request request{ticket.number, path, backup, std::move(contents), {}};
        if (completion)
            request.completions.push_back(std::move(completion));
        bool merged = false;
        // At most one request per path waits here, so the first match is enough. If 4 is waiting
        // when 5 arrives, 5 takes its place in the queue with 4's completion ahead of its own. A
        // request already being written has left the queue and stays as it is.
        for (Request& waiting : queue) {
            if (waiting.path == path) {
                // The older request's completion waits for the newer bytes, in its order.
                for (Completion& later : request.completions)
                    waiting.completions.push_back(std::move(later));
                request.completions = std::move(waiting.completions);
                waiting = std::move(request);
                merged = true;
                break;
            }
        }
        if (!merged)
            queue.push_back(std::move(request));
    }
    wake.notify_one();
    return ticket;
}

bool BackgroundFileWriter::waitUntilWritten(const Ticket& ticket)
{
    if (ticket.number == 0)
        return false;
    bool written = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        ended.wait(lock, [&] {
            const PathState& state = paths[ticket.path];
            // Comparing with >= lets a merged ticket end: when 5 replaced 4, only 5 is ever
            // recorded, and 5 >= 4 releases the waiter on 4.
            return state.lastWritten >= ticket.number || state.lastFailed >= ticket.number;
        });
        // A newer write that succeeded has put this request's state on the disk as well.
        written = paths[ticket.path].lastWritten >= ticket.number;
    }
    deliverCompletions();
    return written;
}

void BackgroundFileWriter::waitForAll()
{
    {
        std::unique_lock<std::mutex> lock(mutex);
        ended.wait(lock, [this] { return idle(); });
    }
    deliverCompletions();
}

void BackgroundFileWriter::deliverCompletions()
{
    std::vector<Outcome> delivered;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Taking the whole list leaves the completions to run without the mutex, so they may queue
        // new writes. The flag is cleared in the same step, so an outcome that comes later posts a
        // new delivery.
        delivered.swap(outcomes);
        deliveryPosted = false;
    }
    for (Outcome& outcome : delivered) {
        if (!outcome.written)
            log("BackgroundFileWriter: %s", outcome.error.c_str());
        for (Completion& completion : outcome.completions)
            completion(outcome.written);
    }
}

void BackgroundFileWriter::setWriteGuard(WriteGuard guard)
{
    std::lock_guard<std::mutex> lock(mutex);
    writeGuard = std::move(guard);
}

void BackgroundFileWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty())
            return; // stopping, with nothing left to write
        Request request = std::move(queue.front());
        queue.pop_front();
        // Set before the mutex is released; otherwise waitForAll() would see an empty queue and
        // return during the write.
        busy = true;
        // Copied under the mutex, since setWriteGuard() may replace the member while the copy
        // runs.
        WriteGuard guard = writeGuard;
        lock.unlock();
        std::string error;
        // When the guard refuses, contents() is not called, and the guard's reason becomes the
        // outcome's error.
        bool written = !guard || guard(request.path, error);
        if (written) {
            std::string bytes = request.contents();
            written = DurableFile::replace(request.path, bytes.data(), bytes.size(), request.backup, error);
        }
        if (written) {
            DurableFile::removeInterruptedWrites(request.path);
            if (!request.backup.empty())
                DurableFile::removeInterruptedWrites(request.backup);
        }
        lock.lock();
        finish(std::move(request), written, std::move(error));
    }
}

// Called with the mutex held.
void BackgroundFileWriter::finish(Request&& request, bool written, std::string error)
{
    PathState& state = paths[request.path];
    (written ? state.lastWritten : state.lastFailed) = request.number;
    busy = false;
    // The completion moves on to the main thread, where it runs and is destroyed.
    outcomes.push_back(Outcome{written, std::move(error), std::move(request.completions)});
    // One posted call collects every outcome gathered by the time it runs, so further writes
    // ending before then post nothing.
    if (!deliveryPosted && !stopping) {
        deliveryPosted = true;
        Scheduler::getInstance()->performFunctionInMainThread([this] { deliverCompletions(); });
    }
    ended.notify_all();
}

} // namespace engine
