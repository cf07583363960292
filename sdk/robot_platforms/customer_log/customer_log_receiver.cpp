#include "robot_platforms/customer_log/customer_log_receiver.h"

#include "system/util/text_transform.h"

#include <limits>
#include <utility>

namespace vemo::robot_platforms {
namespace {

// Text records reach the local log as one line each.
void markForLocalLog(ReadLogDataResponse& result)
{
    for (auto& record : result.logs) {
        record->logSource = CustomerLogReceiver::logSource;
        if (!record->isJsonLog)
            record->stringOfLog = system::util::escapeControlCharacters(record->stringOfLog);
    }
}

} // namespace

CustomerLogReceiver::CustomerLogReceiver(boost::shared_ptr<KaironCustomerLogProvider> provider)
    : provider_(std::move(provider))
{
}

ResultCode CustomerLogReceiver::open(const CustomerLogPosition& saved)
{
    ServerStatus status;
    const ResultCode code = provider_->readStatus(status);
    if (code != ResultCode::Ok)
        return code;
    if (!saved.serviceUuid.empty() && saved.serviceUuid == status.serviceUuid) {
        position_ = saved;
        hasPosition_ = saved.lastSeqNum >= 0;
    }
    return ResultCode::Ok;
}

ResultCode CustomerLogReceiver::readStatus(ServerStatus& status)
{
    return provider_->readStatus(status);
}

ResultCode CustomerLogReceiver::read(ReadLogDataResponse& result, uint32_t maxCount)
{
    // A failed read leaves the position where it was; a start set for it is kept for the next.
    const boost::optional<int64_t> pending = pendingStart_;
    const int64_t start = takeStartSeqNum();
    ResultCode code = ResultCode::Unknown;
    try {
        code = provider_->readLogs(start, result, maxCount);
    } catch (...) {
        pendingStart_ = pending;
        throw;
    }
    markForLocalLog(result);
    if (code != ResultCode::Ok) {
        pendingStart_ = pending;
        return code;
    }
    if (advances(result, start)) {
        position_ = CustomerLogPosition{result.serverStatus.serviceUuid, result.seqNumRange.last};
        hasPosition_ = true;
    }
    return code;
}

// A batch read from `start` that holds records ends at or after it; one that
// ends before it (a reply without a range reads as 0/0) holds nothing new,
// unless the robot's log service is another instance by now.
bool CustomerLogReceiver::advances(const ReadLogDataResponse& result, int64_t start) const
{
    const int64_t last = result.seqNumRange.last;
    if (last < 0)
        return false;
    const std::string& service = result.serverStatus.serviceUuid;
    const bool otherInstance = !service.empty() && service != position_.serviceUuid;
    return start < 0 || last >= start || otherInstance;
}

void CustomerLogReceiver::setStartSeqNum(int64_t seqNum)
{
    pendingStart_ = seqNum;
}

void CustomerLogReceiver::clearStartSeqNum()
{
    pendingStart_.reset();
}

int64_t CustomerLogReceiver::takeStartSeqNum()
{
    if (pendingStart_) {
        const int64_t start = *pendingStart_;
        pendingStart_.reset();
        return start;
    }
    if (!hasPosition_)
        return -1;
    // The robot's number; the largest one has no successor.
    return position_.lastSeqNum < std::numeric_limits<int64_t>::max() ? position_.lastSeqNum + 1
                                                                      : position_.lastSeqNum;
}

CustomerLogPosition CustomerLogReceiver::position() const
{
    return position_;
}

} // namespace vemo::robot_platforms
