// The lidar manager's work thread: prunes the lidar list once a second while
// running. Holds the manager only while started. Started and stopped on the GUI thread.
#pragma once

#include <QThread>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace vemo::kairon::pilot_deck {

class LidarManager;

class LidarMgrWorkThread : public QThread {
public:
    static constexpr int prunePeriodMs = 1000;

    void begin(boost::shared_ptr<LidarManager> manager);
    // Returns once the thread has ended and let go of the manager.
    void end();

protected:
    void run() override;

private:
    boost::shared_ptr<LidarManager> manager_;
    std::atomic<bool> running_{false};
    std::mutex lock_;
    std::condition_variable woken_;
};

} // namespace vemo::kairon::pilot_deck
