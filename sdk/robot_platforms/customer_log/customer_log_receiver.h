// A reading cursor over the robot's customer log: each read continues after the
// last record an earlier read delivered, within the same instance of the
// robot's log service, so no record is read twice or skipped. Records it
// returns are marked as customer-log records and safe to put into the local
// log. Blocking; calls on one receiver must not overlap (no lock).
#pragma once

#include "robot_platforms/customer_log/kairon_customer_log_provider.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms {

class CustomerLogReceiver {
public:
    // The log source of every record a read returns.
    static constexpr const char* logSource = "kx.log.customer";

    explicit CustomerLogReceiver(boost::shared_ptr<KaironCustomerLogProvider> provider);

    // Adopts `saved` when it names the running instance of the log service;
    // otherwise, and for any code but Ok, the receiver's own position stays.
    ResultCode open(const CustomerLogPosition& saved);
    ResultCode readStatus(ServerStatus& status);
    // The next batch of at most `maxCount` records. Only an Ok read moves the
    // position, to the batch's last sequence number when that is 0 or more and
    // not behind the read's start (or the log service is another instance);
    // a read that fails or throws keeps a pending start for the next one.
    ResultCode read(ReadLogDataResponse& result, uint32_t maxCount);

    // The next read starts at `seqNum`, once.
    void setStartSeqNum(int64_t seqNum);
    void clearStartSeqNum();
    // Where the next read would start (-1: from the robot's choice); drops a pending start.
    int64_t takeStartSeqNum();

    // For saving and a later open: last sequence number -1 while nothing was read.
    CustomerLogPosition position() const;

private:
    bool advances(const ReadLogDataResponse& result, int64_t start) const;

    boost::shared_ptr<KaironCustomerLogProvider> provider_;
    CustomerLogPosition position_;
    bool hasPosition_ = false;
    boost::optional<int64_t> pendingStart_;
};

} // namespace vemo::robot_platforms
