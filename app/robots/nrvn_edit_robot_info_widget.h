// The "Robot Details" window of one robot. Its Profile tab edits avatar, name
// and address and hands a change back as editRobot; it stores nothing itself.
// For the robot selected in the registry a Sensors tab lists its sensors and
// a Parameter tab reads and writes two system parameters on the robot: reads
// wait at most readWait on the GUI thread, a failed read disables the page
// with a message, and a failed write is shown and keeps the window open. GUI
// thread only.
#pragma once

#include "context/i_context.h"
#include "robots/robot_profile.h"

#include <QString>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <memory>

class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class NrvnSensorsInfoWidget;

class NrvnEditRobotInfoWidget : public QWidget {
    Q_OBJECT
public:
    // Services are looked up in context; empty: the application context.
    NrvnEditRobotInfoWidget(const RobotProfile& profile, const QString& robotId, QWidget* parent = nullptr,
                            boost::shared_ptr<context::IContext> context = {},
                            std::chrono::milliseconds readWait = std::chrono::seconds(3));

    void setRobotId(const QString& robotId);

signals:
    void editRobot(QString name, QString avatar, QString address);
    void signalCloseEvent();

public slots:
    void onBtnProfileOkClicked();
    void onBtnProfileCancelClicked();
    void onBtnParamOkClicked();
    void onBtnParamCancelClicked();
    void onCbxCurrentIndexChanged(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using ControllerPtr = std::shared_ptr<robot_platforms::kairon::ctrl::Controller>;

    QWidget* buildProfilePage(const RobotProfile& profile);
    QWidget* buildParameterPage();
    void fillAvatarList();
    void loadParameters();
    // The selected robot's controller when that robot is this window's; else null.
    ControllerPtr selectedController() const;
    // Sends one write and waits for its result; false on failure or time-out.
    bool writeParameter(const ControllerPtr& controller, const std::string& key, const QString& value);
    void showParameterProblem(const QString& text);

    const boost::shared_ptr<context::IContext> context_;
    const std::chrono::milliseconds readWait_;
    const QString name_;
    const QString avatar_;
    const QString address_;
    QString robotId_;
    QTabWidget* tabWidget_ = nullptr;
    QLineEdit* txtId_ = nullptr;
    QLabel* lblAvatar_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLabel* lblMethod_ = nullptr;
    QLineEdit* txtAddress_ = nullptr;
    QListWidget* lstAvatars_ = nullptr;
    QLabel* lblMaxSpeed_ = nullptr;
    QComboBox* cbxSpeed_ = nullptr;
    QLineEdit* txtCustomSpeed_ = nullptr;
    QLabel* lblPowerOff_ = nullptr;
    QLineEdit* txtPowerOff_ = nullptr;
    QLabel* lblParamProblem_ = nullptr;
    QPushButton* btnParamOk_ = nullptr;
    bool powerOffSupported_ = true;
    // The "Sensors" tab; only for the selected robot.
    NrvnSensorsInfoWidget* sensors_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
