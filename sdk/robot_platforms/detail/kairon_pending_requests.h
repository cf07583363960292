// The requests a robot connection waits on, by id, with their deadlines and the
// order of those held back until the connection is made. Not thread-safe: the
// connection uses it under its own lock.
#pragma once

#include "robot_platforms/detail/kairon_request_context.h"

#include <boost/optional.hpp>
#include <boost/unordered_map.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {

class KaironPendingRequests {
public:
    explicit KaironPendingRequests(uint32_t firstId);

    // Gives the context the next id not in use (ids wrap at 2^32), stores it and
    // returns the id. A held request is listed for the connection's first write.
    uint32_t add(KaironRequestContext context, bool held);

    const KaironRequestContext* find(uint32_t id) const;
    KaironRequestContext* find(uint32_t id);
    boost::optional<KaironRequestContext> take(uint32_t id);
    std::vector<KaironRequestContext> takeAll();
    // Contexts whose deadline is at or before now, earliest first.
    std::vector<KaironRequestContext> takeExpired(KaironDeadlineClock::time_point now);
    boost::optional<KaironDeadlineClock::time_point> earliestDeadline() const;
    // Ids of held requests still waiting, in submission order; the list is emptied.
    std::vector<uint32_t> takeHeld();

    // The send tickets of the requests whose bytes are still queued.
    std::vector<uint64_t> sendTickets() const;

    std::size_t size() const { return table_.size(); }
    uint32_t nextId() const { return nextId_; }
    // Moves the counter as 2^32 submissions would (tests of the wrap).
    void setNextId(uint32_t id) { nextId_ = id; }

private:
    boost::unordered_map<uint32_t, KaironRequestContext> table_;
    std::set<std::pair<KaironDeadlineClock::time_point, uint32_t>> deadlines_;
    std::vector<uint32_t> held_;
    uint32_t nextId_;
};

} // namespace vemo::robot_platforms::detail
