/*
 * Keeps each waiting request in table_ and indexes it in deadlines_ by deadline and id, so expiry
 * reads from the front of a sorted set. Adding and taking change both containers together. held_
 * is looser: a request taken early leaves its id there until takeHeld filters it out.
 */
#include "robot_platforms/detail/kairon_pending_requests.h"

namespace vemo::robot_platforms::detail {

KaironPendingRequests::KaironPendingRequests(uint32_t firstId) : nextId_(firstId) {}

uint32_t KaironPendingRequests::add(KaironRequestContext context, bool held)
{
    // After a wrap, an id still waiting keeps its request.
    while (table_.count(nextId_) != 0)
        ++nextId_;
    // With nextId_ at 5 while 5 and 6 still wait, the loop stops at 7, which is given out, leaving
    // 8.
    const uint32_t id = nextId_++;
    context.id = id;
    deadlines_.emplace(context.deadline, id);
    table_.emplace(id, std::move(context));
    if (held)
        held_.push_back(id);
    return id;
}

const KaironRequestContext* KaironPendingRequests::find(uint32_t id) const
{
    auto it = table_.find(id);
    return it == table_.end() ? nullptr : &it->second;
}

// Do not change the deadline through this pointer: take() looks up the index entry by that value
// and would leave a stale one behind.
KaironRequestContext* KaironPendingRequests::find(uint32_t id)
{
    auto it = table_.find(id);
    return it == table_.end() ? nullptr : &it->second;
}

boost::optional<KaironRequestContext> KaironPendingRequests::take(uint32_t id)
{
    auto it = table_.find(id);
    if (it == table_.end())
        return boost::none;
    // Moved out before the erase destroys the entry; its deadline is then needed for the index.
    KaironRequestContext context = std::move(it->second);
    table_.erase(it);
    deadlines_.erase({context.deadline, id});
    return context;
}

std::vector<KaironRequestContext> KaironPendingRequests::takeAll()
{
    std::vector<KaironRequestContext> all;
    all.reserve(table_.size());
    for (auto& entry : table_)
        all.push_back(std::move(entry.second));
    table_.clear();
    deadlines_.clear();
    held_.clear();
    return all;
}

std::vector<uint64_t> KaironPendingRequests::sendTickets() const
{
    std::vector<uint64_t> tickets;
    for (const auto& entry : table_) {
        if (entry.second.sendTicket != 0)
            tickets.push_back(entry.second.sendTicket);
    }
    return tickets;
}

std::vector<KaironRequestContext> KaironPendingRequests::takeExpired(KaironDeadlineClock::time_point now)
{
    std::vector<KaironRequestContext> expired;
    // Equal deadlines come out in order of id, since the set sorts pairs.
    while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
        const uint32_t id = deadlines_.begin()->second;
        deadlines_.erase(deadlines_.begin());
        auto it = table_.find(id);
        // Used without a check because each index entry has its request in table_.
        expired.push_back(std::move(it->second));
        table_.erase(it);
    }
    return expired;
}

boost::optional<KaironDeadlineClock::time_point> KaironPendingRequests::earliestDeadline() const
{
    if (deadlines_.empty())
        return boost::none;
    return deadlines_.begin()->first;
}

std::vector<uint32_t> KaironPendingRequests::takeHeld()
{
    std::vector<uint32_t> held;
    held.swap(held_);
    std::vector<uint32_t> waiting;
    waiting.reserve(held.size());
    for (uint32_t id : held) {
        if (table_.count(id) != 0)
            waiting.push_back(id);
    }
    return waiting;
}

} // namespace vemo::robot_platforms::detail
