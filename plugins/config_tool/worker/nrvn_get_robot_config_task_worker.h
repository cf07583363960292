// Fetches the selected robot's configuration on a thread of its own: asks the
// controller for it, waits in short steps (cancel, disconnection and a time
// limit end the wait), parses the answer and hands the document to the
// requester through taskComplete. The host's progress panel shows the status
// and offers Cancel; failures go to the panel and to the log source
// "get_robot_config". One worker per request; it deletes itself once its
// thread has ended. Created, started and deleted on the GUI thread.
#pragma once

#include <QString>
#include <QThread>

#include <boost/shared_ptr.hpp>
#include <boost/thread/future.hpp>

#include <json/json.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace vemo::kairon::pilot_deck {

class ConfigToolPlugin;
class IRobotController;

struct GetRobotConfigTiming {
    unsigned waitCount = 100;
    int waitMilliseconds = 300;
    // Between the delivered answer and "Done".
    int doneDelayMilliseconds = 500;
};

class NrvnGetRobotConfigTaskWorker : public QThread {
    Q_OBJECT

public:
    explicit NrvnGetRobotConfigTaskWorker(boost::shared_ptr<ConfigToolPlugin> plugin,
                                          GetRobotConfigTiming timing = {});
    ~NrvnGetRobotConfigTaskWorker() override;

    // Shows the progress panel over parent and starts the thread; false, with
    // nothing shown or started, when the host has no main service.
    bool startTask(QWidget* parent);
    // What the panel's Cancel does; the thread ends within one wait.
    void cancel();
    const GetRobotConfigTiming& timing() const { return timing_; }

    bool waitForResult(QString& message, unsigned waits, int waitMilliseconds);

signals:
    void errorOccurs(const QString&, const QString&, bool);
    void report(const QString&, int);
    void taskComplete(const Json::Value& jsnCfg);
    // The parsed document on its way from the thread to the GUI thread, which
    // hands it on as taskComplete once the hand-over is visible.
    void resultReceived(const Json::Value& jsnCfg);

private slots:
    void onErrorOccurs_(const QString& log, const QString& warning, bool closeProgressWidget);
    void onReport_(const QString& status, int progress);
    void onResultReceived_(const Json::Value& jsnCfg);
    void onFinished_();

protected:
    void run() override;

private:
    void runTask_();
    // Emit under outcomeMutex_: a queued call copies its arguments inside the
    // emit. The copies share the texts' data, whose count the GUI thread drops
    // inside Qt, where the thread sanitizer cannot see it, so this thread lets
    // go of its own share before the lock does.
    void emitError_(QString log, QString warning);
    // The failure's own word, then the robot and what it was asked.
    QString askedRobot_(const QString& failure) const;
    void emitReport_(QString status, int progress);
    void emitResult_(const Json::Value& document);
    // Returns once the emit that queued the running slot has let go of outcomeMutex_.
    void awaitHandOver_();

    // Shared with the panel's cancel action, which may outlive the worker.
    const std::shared_ptr<std::atomic<bool>> running_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<IRobotController> controller_;
    // The robot asked, for the words of a failure; the reader's own text of an
    // answer that was not JSON, for the log. The run's thread only.
    QString robotName_;
    QString parseErrors_;
    boost::shared_ptr<ConfigToolPlugin> plugin_;
    boost::shared_future<std::string> pendingResult_;
    bool succeeded_ = false;
    // Taken by the run as it ends and around each emit whose slot reads the
    // arguments, and by the GUI thread before it touches what the run wrote or
    // handed over: the hand-off does not rest on Qt's own wait and event queue
    // lock alone, which the thread sanitizer cannot see.
    std::mutex outcomeMutex_;
    const GetRobotConfigTiming timing_;
};

} // namespace vemo::kairon::pilot_deck
