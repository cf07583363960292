/*
 * Shows and edits the publisher map one topic at a time, and runs each robot request through the
 * same steps: start marks the page busy, followRobotAnswer waits, and one of the answer handlers
 * finishes with end. A read replaces holder_ and publishers_, which the next update sends back
 * together. The widgets are built from the first configuration that parses; until then their
 * pointers are null, which start, end and onReadFailed allow for. Typed text reaches the map when
 * the update button is clicked, and then just for the topic shown.
 */
#include "tools/peer_log/robot_log_config_widget.h"

#include "host_api/commands/failure_text.h"
#include "host_api/commands/request_follower.h"
#include "host_api/commands/robot_answer_wait.h"
#include "tools/peer_log/peer_log_plugin.h"
#include "tools/peer_log/robot_answer_follow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <exception>
#include <utility>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

// The position of a word is also its row in the level box, so this table and the names added in
// buildWidgets must keep the same order and length: row 2 is WARN there and "warn" here.
const std::array<const char*, 5> levelWords = {"debug", "info", "warn", "error", "fatal"};

QStringList linesOf(const std::vector<std::string>& sources)
{
    QStringList lines;
    for (const std::string& source : sources) lines << QString::fromStdString(source);
    return lines;
}

// Splitting keeps empty parts: "a", a blank line and "b" give three entries, and an empty field
// gives one empty string. They stay in the map; logPublishersUpdate leaves them out of what is
// sent.
std::vector<std::string> sourcesOf(const QPlainTextEdit& field)
{
    std::vector<std::string> sources;
    for (const QString& line : field.toPlainText().split(QLatin1Char('\n'))) sources.push_back(line.toStdString());
    return sources;
}

} // namespace

// A requestChanged emitted during this first read comes before the creator can connect to it, so
// the creator has to look at busy() and said() afterwards.
RobotLogConfigWidget::RobotLogConfigWidget(boost::shared_ptr<PeerLogPlugin> plugin, QWidget* parent)
    : QWidget(parent), plugin_(std::move(plugin))
{
    readLogPublishers();
}

// Runs once, from the first good read, with publishers_ already filled. The fields must exist
// before the closing onTopicIndexChanged_(0), which writes into them.
void RobotLogConfigWidget::buildWidgets()
{
    setStyleSheet("QPlainTextEdit { background: rgb(64, 64, 64); selection-background-color: rgb(96, 96, 96); }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    get_ = new QPushButton(tr("Get Config"));
    update_ = new QPushButton(tr("Update Config"));
    get_->setObjectName("Get Config");
    update_->setObjectName("Update Config");
    buttons->addWidget(get_);
    buttons->addWidget(update_);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* grid = new QGridLayout;
    topic_ = new QComboBox;
    level_ = new QComboBox;
    include_ = new QPlainTextEdit;
    exclude_ = new QPlainTextEdit;
    topic_->setObjectName("topic");
    level_->setObjectName("level");
    include_->setObjectName("include");
    exclude_->setObjectName("exclude");
    for (const char* name : {"DEBUG", "INFO", "WARN", "ERROR", "FATAL"}) level_->addItem(name);
    grid->addWidget(new QLabel(tr("Topic")), 0, 0);
    grid->addWidget(topic_, 0, 1);
    grid->addWidget(new QLabel(tr("Level")), 1, 0);
    grid->addWidget(level_, 1, 1);
    grid->addWidget(new QLabel(tr("Include")), 2, 0);
    grid->addWidget(include_, 2, 1);
    grid->addWidget(new QLabel(tr("Exclude")), 3, 0);
    grid->addWidget(exclude_, 3, 1);
    layout->addLayout(grid);
    connect(get_, &QPushButton::clicked, this, &RobotLogConfigWidget::onBtnGetConfigClicked_);
    connect(update_, &QPushButton::clicked, this, &RobotLogConfigWidget::onBtnUpdateConfigClicked_);
    fillTopics();
    connect(topic_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RobotLogConfigWidget::onTopicIndexChanged_);
    onTopicIndexChanged_(0);
}

void RobotLogConfigWidget::fillTopics()
{
    // Clearing and refilling the box would otherwise run onTopicIndexChanged_ on a half-filled
    // list. With the signals blocked nothing updates the fields, so the callers call
    // onTopicIndexChanged_(0) themselves.
    const QSignalBlocker blocker(topic_);
    topic_->clear();
    for (const auto& entry : publishers_) topic_->addItem(QString::fromStdString(entry.first));
    topic_->setCurrentIndex(0);
}

bool RobotLogConfigWidget::readLogPublishers()
{
    const auto controller = plugin_->getRobotController();
    // Kept for the sentences written when the answer comes, as another robot may be selected by
    // then.
    robot_ = plugin_->robotName();
    if (!controller) {
        end(true, tr("No robot is connected: the robot's log publishing settings were not read."), {});
        return false;
    }
    start(tr("Reading the log publishing settings of robot %1...").arg(robot_));
    followRobotAnswer<std::string>(
        this, controller, controller->getRobotConfig(), plugin_->robotAnswerWait(),
        [this](const std::string& text) { onConfigRead(text); },
        [this](const std::exception& error) { onReadFailed(requestFailureText(error).sentence, error.what()); });
    // A handler may already have run inside followRobotAnswer. Still busy means the answer is
    // pending; otherwise failed_, cleared by start, tells how it ended.
    return busy_ || !failed_;
}

void RobotLogConfigWidget::onConfigRead(const std::string& text)
{
    // An answer that does not parse leaves holder_ and publishers_ as they were.
    if (!parseLogPublishers(text, holder_, publishers_)) {
        onReadFailed(tr("Its answer is no configuration."), "robot config is no JSON object");
        return;
    }
    if (!loaded_) {
        loaded_ = true;
        buildWidgets();
    } else {
        fillTopics();
        onTopicIndexChanged_(0);
    }
    // Comes last because it emits requestChanged: listeners then find the page built and its
    // fields filled.
    end(false, {}, {});
}

void RobotLogConfigWidget::onReadFailed(const QString& cause, const std::string& details)
{
    plugin_->log().warn("get robot config failed: %s", details.c_str());
    // A page already shown keeps what was read before.
    if (loaded_) {
        // Refilling from the kept map goes back to the first topic and drops text typed but not
        // sent.
        fillTopics();
        onTopicIndexChanged_(0);
    }
    end(true, tr("The log publishing settings of robot %1 were not read.").arg(robot_) + '\n' + cause, details);
}

bool RobotLogConfigWidget::writeLogPublishers()
{
    const auto controller = plugin_->getRobotController();
    robot_ = plugin_->robotName();
    if (!controller) {
        end(true, tr("No robot is connected: the log publishing settings were not sent."), {});
        return false;
    }
    start(tr("Sending the log publishing settings to robot %1...").arg(robot_));
    // Sends the settings of all topics in the map, not just the one shown. An answer of false is a
    // refusal, handled apart from a request that failed.
    followRobotAnswer<bool>(
        this, controller, controller->updateRobotConfig(logPublishersUpdate(holder_, publishers_)),
        plugin_->robotAnswerWait(), [this](bool done) { onUpdateAnswered(done); },
        [this](const std::exception& error) { onUpdateFailed(error); });
    return busy_ || !failed_;
}

void RobotLogConfigWidget::onUpdateAnswered(bool done)
{
    if (done) {
        end(false, {}, {});
        return;
    }
    plugin_->log().warn("update robot config refused");
    end(true, tr("Robot %1 refused the log publishing settings.").arg(robot_), "refused");
}

void RobotLogConfigWidget::onUpdateFailed(const std::exception& error)
{
    plugin_->log().warn("update robot config failed: %s", error.what());
    // A lost connection is worded as for any request; other failures get the words for a change.
    // Neither takes the edit back out of publishers_, so it is there to send again until a read
    // replaces the map.
    const FailureText cause = isConnectionLoss(error) ? requestFailureText(error) : changeFailureText(error);
    end(true, tr("Robot %1 did not confirm the log publishing settings.").arg(robot_) + '\n' + cause.sentence,
        error.what());
}

void RobotLogConfigWidget::start(const QString& sentence)
{
    busy_ = true;
    failed_ = false;
    said_ = sentence;
    details_.clear();
    // Keeps the user from starting a second request from the page before end turns the buttons on
    // again.
    if (get_) get_->setEnabled(false);
    if (update_) update_->setEnabled(false);
    emit requestChanged();
}

void RobotLogConfigWidget::end(bool failed, const QString& sentence, const std::string& details)
{
    busy_ = false;
    failed_ = failed;
    said_ = sentence;
    details_ = QString::fromStdString(details);
    if (get_) get_->setEnabled(true);
    if (update_) update_->setEnabled(true);
    // Emitted after the state is set, so a listener reading busy() or said() gets the new values.
    emit requestChanged();
}

void RobotLogConfigWidget::onTopicIndexChanged_(int index)
{
    const auto found = publishers_.find(topic_->itemText(index).toStdString());
    // Also covers an index without an item, whose text is empty, unless the map has an empty
    // topic.
    if (found == publishers_.end()) return;
    for (std::size_t i = 0; i < levelWords.size(); ++i) {
        if (found->second.level == levelWords[i]) level_->setCurrentIndex(static_cast<int>(i));
    }
    include_->setPlainText(linesOf(found->second.include).join(QLatin1Char('\n')));
    exclude_->setPlainText(linesOf(found->second.exclude).join(QLatin1Char('\n')));
}

void RobotLogConfigWidget::onBtnGetConfigClicked_()
{
    // The box is refilled when the answer has come, or been given up.
    readLogPublishers();
}

void RobotLogConfigWidget::onBtnUpdateConfigClicked_()
{
    const auto found = publishers_.find(topic_->currentText().toStdString());
    if (found == publishers_.end()) return;
    const int level = level_->currentIndex();
    // The box gives -1 when no row is selected, which must not index levelWords.
    if (level < 0 || level >= static_cast<int>(levelWords.size())) return;
    found->second.level = levelWords[static_cast<std::size_t>(level)];
    found->second.include = sourcesOf(*include_);
    found->second.exclude = sourcesOf(*exclude_);
    writeLogPublishers();
}

} // namespace vemo::kairon::pilot_deck::log_view
