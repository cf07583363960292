// A whole map upload with the program's fixed waits against a controller that
// answers at once, against the sum of those waits (1 s before, 2 s after
// clearing, 1 s after done); and how soon a cancel ends a result wait, against
// one 300 ms poll period. Both ratios stay near 1 while the waits dominate.
#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "host_api/robots/robot.h"
#include "robots/robot_manager.h"
#include "services/map_handler_service.h"
#include "support/app/recording_controller.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/ratio_report.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <chrono>
#include <thread>

namespace {

using namespace vemo::kairon::pilot_deck;
using test::Answer;
using test::RecordingController;
using test::FakePilotDeckMain;
using Clock = std::chrono::steady_clock;

// 4000 ms in total. The baseline only sleeps this long, so it has to follow the handler's own
// waits for the ratio to mean anything.
constexpr std::chrono::milliseconds specifiedWaits{1000 + 2000 + 1000};
constexpr std::chrono::milliseconds pollPeriod{300};

// A complete upload set-up without a real robot: a handler and a robot manager in one context,
// with a selected robot whose controller is the recording one. It starts on construction and takes
// itself down on destruction.
class Transfer {
public:
    Transfer()
    {
        MapHandlerOptions options;
        options.context = context_;
        handler_ = MapHandlerService::create(options);
        RobotManagerOptions managerOptions;
        managerOptions.context = context_;
        manager_ = RobotManager::create(managerOptions);
        robot_ = boost::make_shared<Robot>("bench", "bench", NrvnRobotTcpConnectSession{});
        // The robot gets the model as a plain pointer and doesn't own it. The model is the first
        // member, so it is destroyed last and outlives the robot.
        robot_->setRobotControllerAndData(controller_, &model_);
        manager_->addRobot(robot_);
        // Selects by the name the robot was created with, after it has been added; the two strings
        // have to agree.
        manager_->selectSingleRobot("bench");
        context_->addService(main_);
        context_->addService(manager_);
        context_->addService(handler_);
        context_->startService(handler_);
    }
    // Services stop first, so nothing is still working with the robot when the manager lets go of
    // it; the context drops its services last.
    ~Transfer()
    {
        context_->stopAllServices();
        manager_->removeAllRobots();
        context_->removeAllServices();
    }

    RecordingController& controller() { return *controller_; }
    MapHandlerService& handler() { return *handler_; }

    // False past the deadline.
    bool until(const std::function<bool()>& done, std::chrono::seconds deadline = std::chrono::seconds(30))
    {
        const auto end = Clock::now() + deadline;
        while (!done()) {
            if (Clock::now() > end) return false;
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        return true;
    }

private:
    NrvnRobotClientDataModel model_;
    std::shared_ptr<RecordingController> controller_ = std::make_shared<RecordingController>();
    boost::shared_ptr<vemo::context::ApplicationContext> context_ =
        boost::make_shared<vemo::context::ApplicationContext>();
    boost::shared_ptr<FakePilotDeckMain> main_ = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<RobotManager> manager_;
    boost::shared_ptr<Robot> robot_;
    boost::shared_ptr<MapHandlerService> handler_;
};

void BM_SpecifiedWaits(benchmark::State& state)
{
    for (auto _ : state) std::this_thread::sleep_for(specifiedWaits);
}
// Each iteration takes 4 s, so the count is fixed at 2 instead of being left to the library. Real
// time is needed because a sleeping thread uses almost no processor time.
BENCHMARK(BM_SpecifiedWaits)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_WholeUpload(benchmark::State& state)
{
    // Created outside the loop, so the set-up isn't timed and both uploads run on the same
    // handler.
    Transfer transfer;
    for (auto _ : state) {
        transfer.handler().startUploadMapAndPose();
        // Relies on the handler being busy as soon as the start call returns; otherwise the wait
        // would end immediately. An upload longer than the default 30 s is reported as an error.
        if (!transfer.until([&] { return !transfer.handler().isBusy(); })) state.SkipWithError("upload hung");
    }
}
BENCHMARK(BM_WholeUpload)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_OnePollPeriod(benchmark::State& state)
{
    for (auto _ : state) std::this_thread::sleep_for(pollPeriod);
}
BENCHMARK(BM_OnePollPeriod)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_CancelDuringResultWait(benchmark::State& state)
{
    Transfer transfer;
    // Holding the answer to clearMap keeps the upload in its result wait, the state the cancel is
    // meant to interrupt.
    transfer.controller().answer("clearMap", Answer::Held);
    for (auto _ : state) {
        // The start of the upload, with its fixed wait before clearing, is kept out of the
        // measurement.
        state.PauseTiming();
        // The journal keeps entries from earlier iterations, so a new request shows only as
        // growth: if one is already recorded, the wait below ends at the second.
        const size_t requests = transfer.controller().journalOf({"clearMap"}).size();
        transfer.handler().startUploadMapAndPose();
        const bool waiting = transfer.until([&] { return transfer.controller().journalOf({"clearMap"}).size() > requests; });
        // Somewhere inside one poll period, as a user's cancel would be.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Timing covers just the cancel and the time until the handler is idle again, so the next
        // iteration can start a new upload.
        state.ResumeTiming();
        transfer.handler().cancelUpload();
        // If clearMap was never requested, the check stops there and reports the error without
        // waiting for the handler.
        if (!waiting || !transfer.until([&] { return !transfer.handler().isBusy(); })) state.SkipWithError("hung");
    }
}
BENCHMARK(BM_CancelDuringResultWait)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // processEvents needs an application object; no windows are involved, so the core one is
    // enough.
    QCoreApplication application(argc, argv);
    // The library appends the fixed count and the real-time mark to each name, so these strings
    // have to change along with the Iterations and UseRealTime settings.
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_WholeUpload/iterations:2/real_time", "BM_SpecifiedWaits/iterations:2/real_time"},
                                            {"BM_CancelDuringResultWait/iterations:5/real_time",
                                             "BM_OnePollPeriod/iterations:5/real_time"}});
}
