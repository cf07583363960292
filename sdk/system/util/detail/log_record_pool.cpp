#include "system/util/detail/log_record_pool.h"

#include <json/json.h>

#include <mutex>

namespace vemo::system::util::detail {
namespace {

constexpr size_t sharedSpares = 16384;
constexpr size_t localSpares = 64;
// A record that held a long message gives its memory back instead.
constexpr size_t largestKeptText = 1024;

struct SharedSpares {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogData>> records;
};

// Never destroyed: threads may still log while static objects are torn down.
SharedSpares& shared()
{
    static SharedSpares* spares = new SharedSpares;
    return *spares;
}

using LocalSpares = std::vector<std::shared_ptr<LogData>>;

// Plain pointers in thread storage stay readable after the thread's objects are
// destroyed; the owner frees the spares at thread end and marks the end.
thread_local LocalSpares* tlsSpares = nullptr;
thread_local bool tlsEnded = false;

struct LocalSparesOwner {
    ~LocalSparesOwner()
    {
        delete tlsSpares;
        tlsSpares = nullptr;
        tlsEnded = true;
    }
};

LocalSpares* local()
{
    if (tlsSpares == nullptr && !tlsEnded) {
        thread_local LocalSparesOwner owner;
        tlsSpares = new LocalSpares;
        tlsSpares->reserve(localSpares);
    }
    return tlsSpares;
}

bool smallEnough(const LogData& record)
{
    return record.stringOfLog.capacity() <= largestKeptText && record.logSource.capacity() <= largestKeptText;
}

} // namespace

std::shared_ptr<LogData> LogRecordPool::take()
{
    LocalSpares* spares = local();
    if (spares && spares->empty()) {
        SharedSpares& pool = shared();
        std::lock_guard<std::mutex> lock(pool.mutex);
        const size_t moved = std::min(pool.records.size(), localSpares);
        spares->assign(std::make_move_iterator(pool.records.end() - moved),
                       std::make_move_iterator(pool.records.end()));
        pool.records.resize(pool.records.size() - moved);
    }
    if (!spares || spares->empty())
        return std::make_shared<LogData>();
    std::shared_ptr<LogData> record = std::move(spares->back());
    spares->pop_back();
    return record;
}

void LogRecordPool::giveBack(std::vector<std::shared_ptr<const LogData>>& records)
{
    std::vector<std::shared_ptr<LogData>> kept;
    kept.reserve(records.size());
    for (auto& record : records) {
        std::shared_ptr<LogData> owned = std::const_pointer_cast<LogData>(record);
        // Dropping the list's reference is an atomic step on the count: after it,
        // a count of one also means the reads of appenders that let go are done.
        record.reset();
        if (owned.use_count() != 1 || !smallEnough(*owned))
            continue;
        if (owned->isJsonLog) {
            owned->jsonOfLog = sharedNullJsonValue();
            owned->isJsonLog = false;
        }
        kept.push_back(std::move(owned));
    }
    records.clear();
    SharedSpares& pool = shared();
    std::lock_guard<std::mutex> lock(pool.mutex);
    while (!kept.empty() && pool.records.size() < sharedSpares) {
        pool.records.push_back(std::move(kept.back()));
        kept.pop_back();
    }
}

} // namespace vemo::system::util::detail
