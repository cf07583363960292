// What the link-lidar tests share: the statuses a lidar announced, a
// deadline-bound wait for a condition, a least answer wait for a loaded
// machine, the deadline of a TCP probe's verdict, a revolution of samples,
// and the port name of a pty end.
#pragma once

#include "framegrabber/lidar/i_lidar.h"
#include "framegrabber/lidar/tcp_lidar.h"

#include "lidar/applet/scan_sample.h"

#include <boost/filesystem.hpp>

#include <QString>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pilotdeck::test {

// The status read in each sigLidarStatusChanged, connected directly, so on the emitting thread.
class StatusRecorder {
public:
    explicit StatusRecorder(vemo::kairon::pilot_deck::ILidar& lidar)
    {
        connection_ = QObject::connect(&lidar, &vemo::kairon::pilot_deck::ILidar::sigLidarStatusChanged, &lidar,
                         [this, &lidar] {
                             std::lock_guard<std::mutex> guard(mutex_);
                             statuses_.push_back(lidar.getStatus());
                         },
                         Qt::DirectConnection);
    }
    ~StatusRecorder() { QObject::disconnect(connection_); }
    StatusRecorder(const StatusRecorder&) = delete;
    StatusRecorder& operator=(const StatusRecorder&) = delete;

    std::vector<int> statuses() const
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return statuses_;
    }

private:
    QMetaObject::Connection connection_;
    mutable std::mutex mutex_;
    std::vector<int> statuses_;
};

// False when the condition did not hold within the deadline.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds deadline = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Answers the fake lidar gives count however late a loaded machine lets them
// through; only a lidar that stays silent waits this long.
inline constexpr std::chrono::seconds patientAnswerWait{10};

// How long a failed TCP probe's verdict may take to be said: the verdict
// wait and the close's stop pause, with a loaded machine's margin.
inline constexpr std::chrono::milliseconds verdictDeadline =
    vemo::kairon::pilot_deck::TCPLidar::verdictWait + vemo::kairon::pilot_deck::LidarBase::stopPause +
    std::chrono::seconds(5);

// count samples evenly round the circle; every fourth has no return.
inline std::vector<kx::applet::kxlidar::drv::ScanSample> revolutionSamples(uint32_t count)
{
    std::vector<kx::applet::kxlidar::drv::ScanSample> samples;
    for (uint32_t i = 0; i < count; ++i) {
        kx::applet::kxlidar::drv::ScanSample sample{};
        sample.angle = static_cast<uint16_t>(i * 65536 / count);
        sample.distance = i % 4 == 3 ? 0 : 4000 + 8 * i;
        sample.quality = 0x3C;
        samples.push_back(sample);
    }
    return samples;
}

// "pts/7" for the terminal behind the link.
inline QString portNameOf(const std::string& link)
{
    const std::string device = boost::filesystem::canonical(link).string();
    return QString::fromStdString(device.substr(std::string("/dev/").size()));
}

} // namespace pilotdeck::test
