// The machinery under HttpsClient: one libcurl multi handle driven by one
// worker thread for the asynchronous transfers, the table of transfers not yet
// delivered, and blocking transfers on their caller's thread. Any thread
// submits; see HttpsClient for where results are delivered. The worker sleeps
// in epoll and hands libcurl only the sockets and timers that have work. At
// most 8 transfers run at once (one robot's connections); later ones queue
// here, first come first served, within the client's queue limits, and their
// own time limit starts when they leave the queue.
#pragma once

#include "system/util/detail/curl_share.h"
#include "system/util/https_transfer.h"
#include "system/util/logger.h"

#include <boost/shared_ptr.hpp>
#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace vemo::system::util::detail {

class HttpsTransferRecord;

class HttpsEngine {
public:
    // Receives every result of startTransfer exactly once, with the owner given
    // there; no lock of the engine is held.
    using Deliver = void (*)(HttpsTransferResult&& result, const boost::shared_ptr<void>& owner);

    HttpsEngine(const HttpsClientOptions& options, Deliver deliver);
    // The owner stops the engine first: no transfer can be left, since each keeps its owner alive.
    ~HttpsEngine();
    HttpsEngine(const HttpsEngine&) = delete;
    HttpsEngine& operator=(const HttpsEngine&) = delete;

    // Starts the worker, which keeps `self` alive until it ends. Once only: a
    // repeated start, or a start after stop, changes nothing.
    void start(boost::shared_ptr<void> self);
    // Final and idempotent. Transfers not yet delivered are abandoned and
    // delivered as such: by the worker before it ends, or here when it never
    // started. Waits for the worker, except when called on the worker itself;
    // a later call from another thread then waits.
    void stop();
    // False when no handle could be made or the engine was stopped: nothing is delivered then.
    bool startTransfer(HttpsTransfer transfer, boost::shared_ptr<void> owner);
    // The transfer on the calling thread, whether or not the worker runs.
    HttpsTransferResult perform(HttpsTransfer transfer);

private:
    enum class State { created, started, stopped };
    using Table = std::map<CURL*, std::unique_ptr<HttpsTransferRecord>>;
    using TimePoint = std::chrono::steady_clock::time_point;

    void run();
    // Adds what was handed over; false once stop was asked.
    bool addHandedOver();
    // Acts on the sockets that epoll reports within the time.
    void wait(int timeoutMs);
    int waitMs() const;
    void act(curl_socket_t socket, int events);
    // Queues a transfer handed over, started at once when fewer than 8 run; one
    // past the queue length ends at once.
    void enqueue(HttpsTransferRecord* record);
    // Moves queued transfers into the multi handle while fewer than 8 run.
    void startQueued();
    void deliverFinished();
    // Ends the running transfers whose time is up (libcurl may only notice
    // later) and the queued ones that waited their longest.
    void expireOverdue();
    TimePoint nextExpiry() const;
    void wake();
    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* engine, void* known);
    static int onTimer(CURLM* multi, long timeoutMs, void* engine);
    void finish(std::unique_ptr<HttpsTransferRecord> record, HttpsTransferResult result);
    void abandonAll();
    std::unique_ptr<HttpsTransferRecord> takeRecord(CURL* easy);
    CURL* takeIdleHandle();
    void keepIdleHandle(CURL* easy);

    const HttpsClientOptions options_;
    const Deliver deliver_;
    CurlShare share_;
    Logger logger_;

    std::mutex mutex_;  // guards everything below
    State state_ = State::created;
    CURLM* multi_ = nullptr;  // set at start; driven by the worker only
    int epoll_ = -1;          // the worker's sockets; set at start
    int wakeUp_ = -1;         // an eventfd in epoll_: other threads rouse the worker with it
    std::thread worker_;
    std::thread::id workerId_;  // kept after stop moved worker_ away: tells the worker's own calls
    Table table_;
    std::vector<HttpsTransferRecord*> handedOver_;  // in the table, not yet in the multi handle
    bool wakePending_ = false;                      // a wake-up is on its way to the worker
    // Finished handles kept for the next transfers (full: the extra ones are cleaned up).
    std::vector<CURL*> idle_;

    // The worker's own, unlocked.
    TimePoint timerAt_ = TimePoint::max();  // when libcurl wants its timeout action
    bool issuedOnWorker_ = false;           // a handler handed a transfer over: no waiting
    std::set<std::pair<TimePoint, CURL*>> deadlines_;
    struct Queued {
        TimePoint since;
        HttpsTransferRecord* record;  // in the table until the worker takes it out
    };
    std::deque<Queued> queued_;  // full: a newcomer fails at once
    std::size_t running_ = 0;     // transfers in the multi handle
};

} // namespace vemo::system::util::detail
