#include "system/util/detail/https_engine.h"

#include "system/this_thread/thread_name.h"
#include "system/util/detail/https_transfer_record.h"
#include "system/util/guarded_call.h"

#include <utility>

namespace vemo::system::util::detail {
namespace {

// Only the wait of an idle worker: new transfers and stop wake it at once.
constexpr int idleWaitMs = 1000;
// Enough for the requests a controller keeps in flight; a fresh handle costs microseconds.
constexpr std::size_t maxIdleHandles = 16;
constexpr long maxIdleConnections = 16;

HttpsTransferResult abandonedResult(const HttpsTransferRecord& record)
{
    HttpsTransferResult result;
    result.requestId = record.requestId();
    result.outcome = HttpsTransferOutcome::abandoned;
    return result;
}

} // namespace

HttpsEngine::HttpsEngine(const HttpsTlsOptions& tls, Deliver deliver)
    : tls_(tls), deliver_(deliver), logger_("vemo.system.util.HttpsClient")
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
}

void HttpsEngine::start(boost::shared_ptr<void> self)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::created)
        return;
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        logger_.error("httpsclient start failed: no multi handle");
        return;
    }
    // Connections outlive their transfers; libcurl's own limit follows the number of
    // transfers running, so a robot polled in bursts would reconnect every burst.
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, maxIdleConnections);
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
            curl_multi_wakeup(multi_);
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
    auto record = std::make_unique<HttpsTransferRecord>(std::move(transfer), tls_, share_.handle(), std::move(owner),
                                                        takeIdleHandle());
    CURL* easy = record->easy();
    if (easy == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == State::stopped)
        return false;
    table_.emplace(easy, std::move(record));
    handedOver_.push_back(easy);
    // One wake-up per batch: the worker takes every handle handed over since. A
    // handler on the worker itself needs none: the worker looks before it waits.
    if (state_ == State::started && !wakePending_ && std::this_thread::get_id() != workerId_) {
        wakePending_ = true;
        curl_multi_wakeup(multi_);
    }
    return true;
}

HttpsTransferResult HttpsEngine::perform(HttpsTransfer transfer)
{
    HttpsTransferRecord record(std::move(transfer), tls_, share_.handle(), nullptr, takeIdleHandle());
    if (record.easy() == nullptr)
        return abandonedResult(record);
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
    for (;;) {
        addHandedOver();
        if (stopAsked())
            break;
        int running = 0;
        curl_multi_perform(multi_, &running);
        // After every pass, so that steady traffic never holds results back.
        deliverFinished();
        const Next next = nextStep();
        if (next == Next::stop)
            break;
        if (next == Next::work)
            continue;
        logger_.debug("my_curl_multi_wait_");
        curl_multi_poll(multi_, nullptr, 0, idleWaitMs, nullptr);
    }
    abandonAll();
    logger_.info("httpsclient stop");
}

bool HttpsEngine::stopAsked()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::stopped;
}

HttpsEngine::Next HttpsEngine::nextStep()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == State::stopped)
        return Next::stop;
    return handedOver_.empty() ? Next::wait : Next::work;
}

void HttpsEngine::addHandedOver()
{
    std::vector<CURL*> handles;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handles.swap(handedOver_);
        wakePending_ = false;
    }
    for (CURL* easy : handles) {
        if (curl_multi_add_handle(multi_, easy) == CURLM_OK)
            continue;
        auto record = takeRecord(easy);
        HttpsTransferResult result = abandonedResult(*record);
        finish(std::move(record), std::move(result));
    }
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
            if (curl_multi_add_handle(multi_, easy) == CURLM_OK)
                continue;
            code = CURLE_OUT_OF_MEMORY;
        }
        auto owned = takeRecord(easy);
        HttpsTransferResult result = owned->takeResult(code);
        logger_.debug("receiveComplete");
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
