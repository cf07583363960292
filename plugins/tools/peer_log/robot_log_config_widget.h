// The "Onlineslam" page of the filter dialog: which records the robot itself
// publishes on each diagnosis topic ("log"."diagnosis_publishers" of its
// configuration), one topic at a time, read from and sent back to the robot.
// Neither request holds the GUI thread: each answer is followed on the event
// loop (robot_answer_follow.h) for the plug-in's robotAnswerWait, and
// requestChanged says when one starts and ends. GUI thread.
#pragma once

#include "tools/peer_log/robot_log_config.h"

#include <QString>
#include <QWidget>

#include <json/value.h>

#include <boost/shared_ptr.hpp>

#include <exception>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogPlugin;

class RobotLogConfigWidget : public QWidget {
    Q_OBJECT

public:
    // Sends the first read; an answer already in builds the page at once.
    RobotLogConfigWidget(boost::shared_ptr<PeerLogPlugin> plugin, QWidget* parent);

    // Whether the robot's configuration was read since the page was made:
    // only then it has its widgets.
    bool loaded() const { return loaded_; }
    // While a read or an update is on its way.
    bool busy() const { return busy_; }
    // What the page says of its robot: the request on its way, or the last
    // that failed (with the raw text in the details); empty after a success.
    const QString& said() const { return said_; }
    const QString& saidDetails() const { return details_; }
    bool saidFailure() const { return failed_; }

    // Sends the read; its answer rebuilds the map. False when it failed by
    // the time this returns (no robot, nothing sent, a failure already in).
    bool readLogPublishers();
    // As readLogPublishers, sending the map.
    bool writeLogPublishers();
    const LogPublishers& publishers() const { return publishers_; }
    QPlainTextEdit* includeField() const { return include_; }

public slots:
    void onTopicIndexChanged_(int index);
    void onBtnGetConfigClicked_();
    void onBtnUpdateConfigClicked_();

signals:
    // A request started or ended: busy() and said() changed.
    void requestChanged();

private:
    void buildWidgets();
    void fillTopics();
    void start(const QString& sentence);
    void onConfigRead(const std::string& text);
    void onReadFailed(const QString& cause, const std::string& details);
    void onUpdateAnswered(bool done);
    void onUpdateFailed(const std::exception& error);
    void end(bool failed, const QString& sentence, const std::string& details);

    const boost::shared_ptr<PeerLogPlugin> plugin_;
    bool loaded_ = false;
    bool busy_ = false;
    bool failed_ = false;
    QString said_;
    QString details_;
    // The robot asked, as the sentences name it.
    QString robot_;
    Json::Value holder_;
    LogPublishers publishers_;
    QPushButton* get_ = nullptr;
    QPushButton* update_ = nullptr;
    QComboBox* topic_ = nullptr;
    QComboBox* level_ = nullptr;
    QPlainTextEdit* include_ = nullptr;
    QPlainTextEdit* exclude_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck::log_view
