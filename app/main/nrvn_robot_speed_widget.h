// Reads and sets the selected robot's motion strategy and its two speed limits
// ("base.max_moving_speed", "base.max_angular_speed"). Every wait on the robot
// is bounded and every success text follows the robot's answer. Re-reads all
// when a robot connects. GUI thread.
#pragma once

#include "host_api/controller/callback_event.h"
#include "host_api/controller/controller_device_info.h"

#include "system/util/logger.h"

#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <boost/thread/future.hpp>
#include <boost/weak_ptr.hpp>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vemo::kairon::pilot_deck {

class IRobot;
class IRobotController;
class IRobotManager;

class NrvnRobotSpeedWidget : public QWidget {
    Q_OBJECT

public:
    // One pass of a bounded wait: waitFor(ms) waits up to ms for the future and
    // tells whether it is ready. The default just waits; tests keep their event
    // loop running and make the passes short.
    using WaitPass = std::function<bool(const std::function<bool(int ms)>& waitFor, int ms)>;

    static constexpr int strategyListWait = 3000;
    static constexpr int currentStrategyWait = 1000;
    // Speed reads and both kinds of write.
    static constexpr int requestWait = 3000;

    explicit NrvnRobotSpeedWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {}, WaitPass pass = {});
    ~NrvnRobotSpeedWidget() override;

    void onRobotConnected();

    QLabel* statusLabel() const { return status_; }
    bool isMovingSpeedSupported() const { return movingSupported_; }
    bool isAngularSpeedSupported() const { return angularSupported_; }

public slots:
    void onBtnStrategySetClicked_();
    void onBtnStrategyGetClicked_();
    void onBtnParamSetClicked_();
    void onBtnParamGetClicked_();
    void onCbxCurrentIndexChanged(int index);
    void onAngularSpeedCbxCurrentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Section {
        const char* key;
        bool* supported;
        QLabel* label;
        QComboBox* list;
        QLineEdit* edit;
    };

    void subscribeRobotConnected();
    void buildUi();
    void loadAll();
    std::shared_ptr<IRobotController> currentController();
    bool loadSupportedStrategies(const std::shared_ptr<IRobotController>& controller);
    void loadCurrentStrategy(const std::shared_ptr<IRobotController>& controller);
    void loadSpeedParameters(const std::shared_ptr<IRobotController>& controller);
    void applySpeedParameters();
    // In red through the failure label when isError, else in white.
    void showStatus(const QString& text, bool isError);
    // In red, with details (the robot's own message) as the tool tip.
    void showFailure(const QString& text, const QString& details);
    void enableStrategyControls(bool enable);
    // Moving speed first.
    std::array<Section, 2> sections();
    void showCustomEdit(const Section& section);

    // limit / 100 passes; false when none sees the future ready or waiting throws.
    template <typename T>
    bool waitForFuture(const boost::shared_future<T>& future, int limit);

    bool angularSupported_ = true;
    bool movingSupported_ = true;
    robot_platforms::kairon::ctrl::ControllerDeviceInfo firmware_;
    WaitPass pass_;
    system::util::Logger log_{"NrvnRobotSpeed"};
    // Disconnected with the panel, while the manager still lives.
    boost::weak_ptr<IRobotManager> manager_;
    CallbackEvent<boost::shared_ptr<IRobot>>::Handle connected_;

    QComboBox* strategies_ = nullptr;
    // Shown in place of an empty section when the robot lacks its feature.
    QLabel* strategyUnsupported_ = nullptr;
    QLabel* speedUnsupported_ = nullptr;
    QPushButton* strategySet_ = nullptr;
    QPushButton* strategyGet_ = nullptr;
    QLabel* movingLabel_ = nullptr;
    QComboBox* movingList_ = nullptr;
    QLineEdit* movingEdit_ = nullptr;
    QLabel* angularLabel_ = nullptr;
    QComboBox* angularList_ = nullptr;
    QLineEdit* angularEdit_ = nullptr;
    QPushButton* speedSet_ = nullptr;
    QPushButton* speedGet_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
