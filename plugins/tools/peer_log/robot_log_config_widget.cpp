#include "tools/peer_log/robot_log_config_widget.h"

#include "host_api/controller/controller.h"
#include "tools/peer_log/peer_log_plugin.h"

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

// Rounds while the robot stays connected, up to about the controller's own time-out.
const plugin::WaitRounds robotConfigRounds{100, std::chrono::milliseconds(150)};
const std::array<const char*, 5> levelWords = {"debug", "info", "warn", "error", "fatal"};

template <typename T>
bool waitFor(PeerLogPlugin& plugin, const std::shared_ptr<robot_platforms::kairon::ctrl::Controller>& controller,
             const boost::shared_future<T>& future, const char* what, T& value)
{
    const auto outcome = plugin.waitPolicy()->wait(future, robotConfigRounds,
                                                   [controller] { return controller->isConnected(); });
    if (outcome != plugin::WaitOutcome::ready) {
        plugin.log().warn("%s: no answer from the robot", what);
        return false;
    }
    try {
        value = future.get();
        return true;
    } catch (const std::exception& e) {
        plugin.log().warn("%s failed: %s", what, e.what());
        return false;
    }
}

QStringList linesOf(const std::vector<std::string>& sources)
{
    QStringList lines;
    for (const std::string& source : sources) lines << QString::fromStdString(source);
    return lines;
}

std::vector<std::string> sourcesOf(const QPlainTextEdit& field)
{
    std::vector<std::string> sources;
    for (const QString& line : field.toPlainText().split(QLatin1Char('\n'))) sources.push_back(line.toStdString());
    return sources;
}

} // namespace

RobotLogConfigWidget::RobotLogConfigWidget(boost::shared_ptr<PeerLogPlugin> plugin, QWidget* parent)
    : QWidget(parent), plugin_(std::move(plugin))
{
    loaded_ = readLogPublishers();
    if (!loaded_) return;
    setStyleSheet("QPlainTextEdit { background: rgb(64, 64, 64); selection-background-color: rgb(96, 96, 96); }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    auto* get = new QPushButton(tr("Get Config"));
    auto* update = new QPushButton(tr("Update Config"));
    get->setObjectName("Get Config");
    update->setObjectName("Update Config");
    buttons->addWidget(get);
    buttons->addWidget(update);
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
    connect(get, &QPushButton::clicked, this, &RobotLogConfigWidget::onBtnGetConfigClicked_);
    connect(update, &QPushButton::clicked, this, &RobotLogConfigWidget::onBtnUpdateConfigClicked_);
    fillTopics();
    connect(topic_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RobotLogConfigWidget::onTopicIndexChanged_);
    onTopicIndexChanged_(0);
}

void RobotLogConfigWidget::fillTopics()
{
    const QSignalBlocker blocker(topic_);
    topic_->clear();
    for (const auto& entry : publishers_) topic_->addItem(QString::fromStdString(entry.first));
    topic_->setCurrentIndex(0);
}

bool RobotLogConfigWidget::readLogPublishers()
{
    const auto controller = plugin_->getRobotController();
    if (!controller) return false;
    std::string text;
    if (!waitFor(*plugin_, controller, controller->getRobotConfig(), "get robot config", text)) return false;
    if (!parseLogPublishers(text, holder_, publishers_)) {
        plugin_->log().warn("robot config is no JSON object");
        return false;
    }
    return true;
}

bool RobotLogConfigWidget::writeLogPublishers()
{
    const auto controller = plugin_->getRobotController();
    if (!controller) return false;
    bool done = false;
    if (!waitFor(*plugin_, controller, controller->updateRobotConfig(logPublishersUpdate(holder_, publishers_)),
                 "update robot config", done))
        return false;
    if (!done) plugin_->log().warn("update robot config refused");
    return done;
}

void RobotLogConfigWidget::onTopicIndexChanged_(int index)
{
    const auto found = publishers_.find(topic_->itemText(index).toStdString());
    if (found == publishers_.end()) return;
    for (std::size_t i = 0; i < levelWords.size(); ++i) {
        if (found->second.level == levelWords[i]) level_->setCurrentIndex(static_cast<int>(i));
    }
    include_->setPlainText(linesOf(found->second.include).join(QLatin1Char('\n')));
    exclude_->setPlainText(linesOf(found->second.exclude).join(QLatin1Char('\n')));
}

void RobotLogConfigWidget::onBtnGetConfigClicked_()
{
    readLogPublishers();
    fillTopics();
    onTopicIndexChanged_(0);
}

void RobotLogConfigWidget::onBtnUpdateConfigClicked_()
{
    const auto found = publishers_.find(topic_->currentText().toStdString());
    if (found == publishers_.end()) return;
    const int level = level_->currentIndex();
    if (level < 0 || level >= static_cast<int>(levelWords.size())) return;
    found->second.level = levelWords[static_cast<std::size_t>(level)];
    found->second.include = sourcesOf(*include_);
    found->second.exclude = sourcesOf(*exclude_);
    writeLogPublishers();
}

} // namespace vemo::kairon::pilot_deck::log_view
