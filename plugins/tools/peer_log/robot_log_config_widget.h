// The "Onlineslam" page of the filter dialog: which records the robot itself
// publishes on each diagnosis topic ("log"."diagnosis_publishers" of its
// configuration), one topic at a time, read from and sent back to the robot.
// Both requests wait on the GUI thread in bounded rounds while the robot is
// connected. GUI thread.
#pragma once

#include "tools/peer_log/robot_log_config.h"

#include <QString>
#include <QWidget>

#include <json/value.h>

#include <boost/shared_ptr.hpp>

class QComboBox;
class QPlainTextEdit;

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogPlugin;

class RobotLogConfigWidget : public QWidget {
    Q_OBJECT

public:
    RobotLogConfigWidget(boost::shared_ptr<PeerLogPlugin> plugin, QWidget* parent);

    // Whether the robot's configuration could be read when the page was built.
    bool loaded() const { return loaded_; }
    // Rebuilds the map from the robot's configuration; failures are logged.
    bool readLogPublishers();
    bool writeLogPublishers();
    const LogPublishers& publishers() const { return publishers_; }
    QPlainTextEdit* includeField() const { return include_; }

public slots:
    void onTopicIndexChanged_(int index);
    void onBtnGetConfigClicked_();
    void onBtnUpdateConfigClicked_();

private:
    void fillTopics();

    const boost::shared_ptr<PeerLogPlugin> plugin_;
    bool loaded_ = false;
    Json::Value holder_;
    LogPublishers publishers_;
    QComboBox* topic_ = nullptr;
    QComboBox* level_ = nullptr;
    QPlainTextEdit* include_ = nullptr;
    QPlainTextEdit* exclude_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck::log_view
