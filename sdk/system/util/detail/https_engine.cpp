#include "system/util/detail/https_engine.h"

#include "system/this_thread/thread_name.h"
#include "system/util/detail/https_transfer_record.h"
#include "system/util/guarded_call.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace vemo::system::util::detail {
namespace {

// Only the wait of an idle worker: new transfers and stop wake it at once.
constexpr int idleWaitMs = 1000;
// Enough for the requests a controller keeps in flight; a fresh handle costs microseconds.
constexpr std::size_t maxIdleHandles = 16;
constexpr long maxIdleConnections = 16;
constexpr long maxHostConnections = 8;
constexpr long maxTotalConnections = 64;

HttpsTransferResult abandonedResult(const HttpsTransferRecord& record)
{
    HttpsTransferResult result;
    result.requestId = record.requestId();
    result.outcome = HttpsTransferOutcome::abandoned;
    return result;
}

} // namespace

HttpsEngine::HttpsEngine(const HttpsClientOptions& options, Deliver deliver)
    : options_(options), deliver_(deliver), logger_("vemo.system.util.HttpsClient")
{
}

HttpsEngine::~HttpsEngine()
{
    stop();
    // Left joinable only when the worker itself let go of the last reference: it is ending.
    if (worker_.joinable())
        worker_.detach();
    for (CURL* easy : idle_)
        curl_easy_cleanup(easy);
    if (epoll_ >= 0)
        ::close(epoll_);
    if (wakeUp_ >= 0)
        ::close(wakeUp_);
}

void HttpsEngine::start(boost::shared_ptr<void> self)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::created)
        return;
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wakeUp_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event wakeEvent{};
    wakeEvent.events = EPOLLIN;
    wakeEvent.data.fd = wakeUp_;
    if (epoll_ < 0 || wakeUp_ < 0 || ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wakeUp_, &wakeEvent) != 0 ||
        (multi_ = curl_multi_init()) == nullptr) {
        logger_.error("httpsclient start failed: no multi handle");
        return;
    }
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &HttpsEngine::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &HttpsEngine::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    // Connections outlive their transfers; libcurl's own limit follows the number of
    // transfers running, so a robot polled in bursts would reconnect every burst.
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, maxIdleConnections);
    // A burst of requests queues here instead of opening a connection each;
    // libcurl's own bound is only a backstop, its queue would count the wait
    // against the request's time limit.
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, maxHostConnections);
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, maxTotalConnections);
    try {
        // The last reference may go here, after run() touched the engine for the last time.
        worker_ = std::thread([this, self = std::move(self)]() mutable {
            run();
            self.reset();
        });
        workerId_ = worker_.get_id();
    } catch (...) {
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
        throw;
    }
    state_ = State::started;
}

void HttpsEngine::stop()
{
    std::thread worker;
    Table orphans;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ == State::started) {
            wake();
        } else if (state_ == State::created) {
            orphans.swap(table_);
            handedOver_.clear();
        }
        state_ = State::stopped;
        // The worker cannot wait for itself: after a stop from a completion
        // handler, the next stop from another thread (the owner's) waits for it.
        if (worker_.joinable() && std::this_thread::get_id() != workerId_)
            worker = std::move(worker_);
    }
    if (worker.joinable())
        worker.join();
    for (auto& entry : orphans) {
        HttpsTransferResult result = abandonedResult(*entry.second);
        finish(std::move(entry.second), std::move(result));
    }
}

bool HttpsEngine::startTransfer(HttpsTransfer transfer, boost::shared_ptr<void> owner)
{
    // Made before the lock; a refused one is released after it (its owner may go with it).
    auto record = std::make_unique<HttpsTransferRecord>(std::move(transfer), options_, share_.handle(),
                                                        std::move(owner), takeIdleHandle());
    CURL* easy = record->easy();
    if (easy == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == State::stopped)
        return false;
    const bool onWorker = std::this_thread::get_id() == workerId_;
    handedOver_.push_back(record.get());
    table_.emplace(easy, std::move(record));
    // One wake-up per batch: the worker takes every handle handed over since. A
    // handler on the worker itself needs none: the worker looks before it waits.
    if (onWorker) {
        issuedOnWorker_ = true;
    } else if (state_ == State::started && !wakePending_) {
        wakePending_ = true;
        wake();
    }
    return true;
}

HttpsTransferResult HttpsEngine::perform(HttpsTransfer transfer)
{
    HttpsTransferRecord record(std::move(transfer), options_, share_.handle(), nullptr, takeIdleHandle());
    if (record.easy() == nullptr)
        return abandonedResult(record);
    record.startClock();
    CURLcode code = CURLE_OK;
    do {
        code = curl_easy_perform(record.easy());
    } while (record.aimAtRedirect(code));
    HttpsTransferResult result = record.takeResult(code);
    keepIdleHandle(record.releaseHandle());
    return result;
}

void HttpsEngine::run()
{
    this_thread::setThreadName("HttpsClient");
    while (addHandedOver()) {
        if (timerAt_ <= std::chrono::steady_clock::now())
            act(CURL_SOCKET_TIMEOUT, 0);
        // After every pass, so that steady traffic never holds results back.
        deliverFinished();
        expireOverdue();
        startQueued();
        // A handler here handed more over: no waiting, but while others run their
        // sockets are still looked at, or transfers answered quickly would keep the
        // others' replies unread.
        if (issuedOnWorker_ && running_ == 0)
            continue;
        wait(issuedOnWorker_ ? 0 : waitMs());
    }
    abandonAll();
    logger_.info("httpsclient stop");
}

bool HttpsEngine::addHandedOver()
{
    std::vector<HttpsTransferRecord*> records;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ == State::stopped)
            return false;
        records.swap(handedOver_);
        wakePending_ = false;
        issuedOnWorker_ = false;
    }
    for (HttpsTransferRecord* record : records)
        enqueue(record);
    return true;
}

void HttpsEngine::enqueue(HttpsTransferRecord* record)
{
    // Started at once while fewer than 8 run: the queue holds only those that wait.
    queued_.push_back({std::chrono::steady_clock::now(), record});
    startQueued();
    if (queued_.size() <= options_.queueLength)
        return;
    queued_.pop_back();
    logger_.warn("%s %s: %zu requests wait for a connection already; the request ends", record->method().c_str(),
                 record->url().c_str(), queued_.size());
    auto owned = takeRecord(record->easy());
    HttpsTransferResult result = owned->takeResult(CURLE_COULDNT_CONNECT);
    finish(std::move(owned), std::move(result));
}

void HttpsEngine::startQueued()
{
    while (running_ < static_cast<std::size_t>(maxHostConnections) && !queued_.empty()) {
        HttpsTransferRecord* record = queued_.front().record;
        queued_.pop_front();
        CURL* easy = record->easy();
        const TimePoint deadline = record->startClock();
        if (curl_multi_add_handle(multi_, easy) == CURLM_OK) {
            ++running_;
            if (deadline != TimePoint::max())
                deadlines_.emplace(deadline, easy);
            continue;
        }
        auto owned = takeRecord(easy);
        HttpsTransferResult result = abandonedResult(*owned);
        finish(std::move(owned), std::move(result));
    }
}

void HttpsEngine::wait(int timeoutMs)
{
    logger_.debug("my_curl_multi_wait_");
    std::array<epoll_event, 64> events;
    const int count = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeoutMs);
    for (int i = 0; i < count; ++i) {
        const epoll_event& event = events[static_cast<std::size_t>(i)];
        if (event.data.fd == wakeUp_) {
            uint64_t ignored = 0;
            [[maybe_unused]] const ssize_t n = ::read(wakeUp_, &ignored, sizeof ignored);
            continue;
        }
        int mask = 0;
        if ((event.events & (EPOLLIN | EPOLLHUP)) != 0)
            mask |= CURL_CSELECT_IN;
        if ((event.events & EPOLLOUT) != 0)
            mask |= CURL_CSELECT_OUT;
        if ((event.events & EPOLLERR) != 0)
            mask |= CURL_CSELECT_ERR;
        act(event.data.fd, mask);
    }
}

HttpsEngine::TimePoint HttpsEngine::nextExpiry() const
{
    TimePoint next = deadlines_.empty() ? TimePoint::max() : deadlines_.begin()->first;
    if (!queued_.empty())
        next = std::min(next, queued_.front().since + options_.queueWait);
    return next;
}

int HttpsEngine::waitMs() const
{
    const TimePoint until = std::min(timerAt_, nextExpiry());
    const auto now = std::chrono::steady_clock::now();
    if (until == TimePoint::max())
        return idleWaitMs;
    if (until <= now)
        return 0;
    // Rounded up: waking a little early would only spin until the time is there.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
    return static_cast<int>(std::min<long long>(left.count(), idleWaitMs));
}

void HttpsEngine::act(curl_socket_t socket, int events)
{
    if (socket == CURL_SOCKET_TIMEOUT)
        timerAt_ = TimePoint::max();  // libcurl sets the next one itself
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
}

int HttpsEngine::onSocket(CURL*, curl_socket_t socket, int what, void* user, void* known)
{
    auto* engine = static_cast<HttpsEngine*>(user);
    if (what == CURL_POLL_REMOVE) {
        // A socket libcurl closed already has left epoll by itself.
        ::epoll_ctl(engine->epoll_, EPOLL_CTL_DEL, socket, nullptr);
        return 0;
    }
    epoll_event event{};
    event.events = ((what & CURL_POLL_IN) != 0 ? EPOLLIN : 0u) | ((what & CURL_POLL_OUT) != 0 ? EPOLLOUT : 0u);
    event.data.fd = socket;
    if (known != nullptr && ::epoll_ctl(engine->epoll_, EPOLL_CTL_MOD, socket, &event) == 0)
        return 0;
    if (::epoll_ctl(engine->epoll_, EPOLL_CTL_ADD, socket, &event) != 0 && errno == EEXIST)
        ::epoll_ctl(engine->epoll_, EPOLL_CTL_MOD, socket, &event);
    curl_multi_assign(engine->multi_, socket, engine);
    return 0;
}

int HttpsEngine::onTimer(CURLM*, long timeoutMs, void* user)
{
    auto* engine = static_cast<HttpsEngine*>(user);
    engine->timerAt_ = timeoutMs < 0 ? TimePoint::max()
                                     : std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return 0;
}

void HttpsEngine::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeUp_, &one, sizeof one);
}

void HttpsEngine::deliverFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The message is gone once its handle leaves the multi handle.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        curl_multi_remove_handle(multi_, easy);
        --running_;
        HttpsTransferRecord* record = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = table_.find(easy);
            if (it != table_.end())
                record = it->second.get();  // only this thread takes records out
        }
        if (record == nullptr)
            continue;
        if (record->aimAtRedirect(code)) {
            if (curl_multi_add_handle(multi_, easy) == CURLM_OK) {
                ++running_;
                continue;
            }
            code = CURLE_OUT_OF_MEMORY;
        }
        deadlines_.erase({record->deadline(), easy});
        auto owned = takeRecord(easy);
        HttpsTransferResult result = owned->takeResult(code);
        logger_.debug("receiveComplete");
        finish(std::move(owned), std::move(result));
    }
}

void HttpsEngine::expireOverdue()
{
    const auto now = std::chrono::steady_clock::now();
    while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
        CURL* easy = deadlines_.begin()->second;
        deadlines_.erase(deadlines_.begin());
        curl_multi_remove_handle(multi_, easy);
        --running_;
        auto owned = takeRecord(easy);
        HttpsTransferResult result = owned->takeResult(CURLE_OPERATION_TIMEDOUT);
        finish(std::move(owned), std::move(result));
    }
    // The queue is in arrival order: the first one waited longest.
    while (!queued_.empty() && queued_.front().since + options_.queueWait <= now) {
        auto owned = takeRecord(queued_.front().record->easy());
        queued_.pop_front();
        HttpsTransferResult result = owned->takeResult(CURLE_OPERATION_TIMEDOUT);
        finish(std::move(owned), std::move(result));
    }
}

void HttpsEngine::finish(std::unique_ptr<HttpsTransferRecord> record, HttpsTransferResult result)
{
    if (result.outcome == HttpsTransferOutcome::failed) {
        logger_.debug("%s %s failed, result:%d (%s)", record->method().c_str(), record->url().c_str(),
                      result.curlCode, curl_easy_strerror(static_cast<CURLcode>(result.curlCode)));
    }
    const boost::shared_ptr<void> owner = record->owner();
    keepIdleHandle(record->releaseHandle());
    record.reset();
    guardedCall(logger_, "Completion handler", [&] { deliver_(std::move(result), owner); });
}

void HttpsEngine::abandonAll()
{
    Table table;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        table.swap(table_);
        handedOver_.clear();
    }
    // Removing a handle that never joined the multi handle is harmless.
    for (auto& entry : table)
        curl_multi_remove_handle(multi_, entry.first);
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
    deadlines_.clear();
    queued_.clear();
    running_ = 0;
    for (auto& entry : table) {
        HttpsTransferResult result = abandonedResult(*entry.second);
        finish(std::move(entry.second), std::move(result));
    }
}

CURL* HttpsEngine::takeIdleHandle()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (idle_.empty())
        return nullptr;
    CURL* easy = idle_.back();
    idle_.pop_back();
    return easy;
}

void HttpsEngine::keepIdleHandle(CURL* easy)
{
    if (easy == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::stopped && idle_.size() < maxIdleHandles) {
            idle_.push_back(easy);
            return;
        }
    }
    curl_easy_cleanup(easy);
}

std::unique_ptr<HttpsTransferRecord> HttpsEngine::takeRecord(CURL* easy)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = table_.find(easy);
    std::unique_ptr<HttpsTransferRecord> record = std::move(it->second);
    table_.erase(it);
    return record;
}

} // namespace vemo::system::util::detail
