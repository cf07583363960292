/*
 * Draws one row of the plug-in list: picture, name, coloured status and the buttons that fit the
 * plug-in's state. The row shares its entry with the manager widget, which does the real work; a
 * click here is only passed on to it. Construction leaves the status at "unknown" and the buttons
 * hidden, so updateStatus has to be called before the row offers an action, and again after a
 * change of state. That method reads the loader's status and takes word, colour and buttons from
 * one table.
 */
#include "main/nrvn_plugin_info_widget.h"

#include "main/nrvn_plugin_manager_widget.h"
#include "host_api/plugin_host/i_plugin.h"
#include "host_api/plugin_host/plugin_state.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVariant>

#include <iterator>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

// How a row looks in one loader state: the word and its colour, and whether the Run and Stop
// buttons are shown.
struct StatusLine {
    const char* word;
    const char* colour;
    bool run;
    bool stop;
};

// Indexed by the loader's status.
const StatusLine statusLines[] = {
    {QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::NrvnPluginInfoWidget", "not loaded"), "red", true, false},
    {QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::NrvnPluginInfoWidget", "incompatible"), "red", false, false},
    {QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::NrvnPluginInfoWidget", "failed to initialize"), "red", false, false},
    {QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::NrvnPluginInfoWidget", "running"), "green", false, true},
    {QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::NrvnPluginInfoWidget", "failed to finalize"), "red", false, false},
    {QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::NrvnPluginInfoWidget", "stop"), "red", true, false},
};

// Wraps the word in rich-text markup without escaping it, so it is meant for the fixed status
// words and not for names from outside.
QString coloured(const QString& colour, const QString& word)
{
    return "<font color=" + colour + ">" + word + "</font>";
}

// The status words keep their pure colours; a plate behind each makes it read at
// 4.5:1 or better: red and gray on near-black, green (which no dark colour
// carries that far) on white.
void setStatus(QLabel& label, const QString& colour, const QString& word)
{
    label.setText(coloured(colour, word));
    const char* plate = colour == "green" ? "#ffffff" : "#0d0d0d";
    label.setStyleSheet(QString("QLabel { background-color: %1; border-radius: 3px; padding: 1px 4px; }").arg(plate));
}

// Grows in height only. The three in the text column share the spare height and so keep name and
// status apart; the layout that takes one owns it.
QSpacerItem* textSpacer()
{
    return new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

// The manager is asked for the picture right here, so parent must not be null. setupUi comes first
// because setAvatar writes to a label it creates.
NrvnPluginInfoWidget::NrvnPluginInfoWidget(boost::shared_ptr<PluginInfo> entry, NrvnPluginManagerWidget* parent)
    : QWidget(parent), manager_(parent), entry_(std::move(entry))
{
    setupUi();
    setAvatar(manager_->pluginAvatar(*this, avatarSize));
}

void NrvnPluginInfoWidget::setupUi()
{
    setObjectName("NrvnPluginInfoWidget");
    // The selector matches only widgets whose parent_style property is true; the three labels get
    // it below. The status label's own style sheet still puts its plate over this background.
    setStyleSheet("QWidget[parent_style=\"true\"] { background-color: rgb(37, 37, 37); }");
    avatarLabel_ = new QLabel(this);
    avatarLabel_->setObjectName("avatarLabel");
    avatarLabel_->setAlignment(Qt::AlignCenter);
    avatarLabel_->setFixedWidth(avatarSize);
    nameLabel_ = new QLabel(this);
    nameLabel_->setObjectName("nameLabel");
    nameLabel_->setStyleSheet("QLabel { font-size: 12pt; }");
    // A catalogue name is outside text: never markup.
    nameLabel_->setTextFormat(Qt::PlainText);
    nameLabel_->setText(QString::fromStdString(entry_->name));
    nameLabel_->setWordWrap(true);
    nameLabel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName("statusLabel");
    // Stands until updateStatus finds a loader; an entry without one keeps "unknown".
    setStatus(*statusLabel_, "gray", tr("unknown"));
    // As wide as its word, so the plate hugs it; the row's stretch takes the rest.
    statusLabel_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    for (QLabel* label : {avatarLabel_, nameLabel_, statusLabel_})
        label->setProperty("parent_style", true);

    // Each button starts hidden and takes no room in the layout until updateStatus shows it.
    const auto makeButton = [this](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->hide();
        return button;
    };
    runButton_ = makeButton("runButton", tr("Run"));
    stopButton_ = makeButton("stopButton", tr("Stop"));
    downloadButton_ = makeButton("downloadButton", tr("Download"));

    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->setObjectName("buttonsRow");
    buttonsRow->addWidget(runButton_);
    buttonsRow->addWidget(stopButton_);
    buttonsRow->addWidget(downloadButton_);
    auto* buttonsColumn = new QVBoxLayout;
    buttonsColumn->setObjectName("buttonsColumn");
    // Equal stretches above and below keep the buttons in the middle of the column's height.
    buttonsColumn->addStretch();
    buttonsColumn->addLayout(buttonsRow);
    buttonsColumn->addStretch();
    auto* statusRow = new QHBoxLayout;
    statusRow->setObjectName("statusRow");
    statusRow->addWidget(statusLabel_);
    // Takes the spare width, which pushes the buttons to the right edge and leaves the status
    // label as narrow as its word.
    statusRow->addStretch();
    statusRow->addLayout(buttonsColumn);
    auto* textColumn = new QVBoxLayout;
    textColumn->setObjectName("textColumn");
    textColumn->setSpacing(0);
    textColumn->addItem(textSpacer());
    textColumn->addWidget(nameLabel_);
    textColumn->addItem(textSpacer());
    textColumn->addLayout(statusRow);
    textColumn->addItem(textSpacer());
    auto* rowLayout = new QHBoxLayout(this);
    rowLayout->setObjectName("rowLayout");
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addSpacing(5);
    rowLayout->addWidget(avatarLabel_);
    rowLayout->addLayout(textColumn);
    rowLayout->addSpacing(5);

    connect(runButton_, &QPushButton::clicked, this, &NrvnPluginInfoWidget::onBtnRunClicked);
    connect(stopButton_, &QPushButton::clicked, this, &NrvnPluginInfoWidget::onBtnStopClicked);
    connect(downloadButton_, &QPushButton::clicked, this, &NrvnPluginInfoWidget::onBtnDownloadClicked);
}

void NrvnPluginInfoWidget::setAvatar(const QPixmap& picture)
{
    avatarLabel_->setPixmap(picture);
}

// Without a loader only the Download button is decided: it shows when the entry has a latest
// revision and is not installed yet. With a loader the table decides the rest.
void NrvnPluginInfoWidget::updateStatus()
{
    if (!entry_->loader) {
        // Without a revision there is nothing to install.
        downloadButton_->setVisible(entry_->latestRevision && !manager_->isInstalled(*entry_));
        return;
    }
    const int status = static_cast<int>(entry_->loader->getStatus());
    // A status outside the table, such as -1 or 6 with its six lines, reads "unknown" instead of
    // indexing past the end. The buttons stay as they were.
    if (status < 0 || status >= static_cast<int>(std::size(statusLines))) {
        setStatus(*statusLabel_, "gray", tr("unknown"));
        return;
    }
    // The table order must follow the numeric values of the status: 3 gives "running" in green
    // with only Stop shown. A new state needs its line at the matching place.
    const StatusLine& line = statusLines[status];
    // The words are only marked for translation in the table; tr looks them up here, under this
    // class's context.
    setStatus(*statusLabel_, line.colour, tr(line.word));
    runButton_->setVisible(line.run);
    stopButton_->setVisible(line.stop);
    // An entry with a loader is already present, so it is not offered for download.
    downloadButton_->hide();
}

// The plug-in is fetched from the loader at the click and not kept, so the row holds no reference
// of its own. An entry without a loader passes null.
void NrvnPluginInfoWidget::onBtnRunClicked()
{
    manager_->runPlugin(entry_->loader ? entry_->loader->getPlugin() : nullptr);
}

void NrvnPluginInfoWidget::onBtnStopClicked()
{
    manager_->stopPlugin(entry_->loader ? entry_->loader->getPlugin() : nullptr);
}

void NrvnPluginInfoWidget::onBtnDownloadClicked()
{
    // Locked for the length of the call, so a second click cannot start the same download again if
    // events are processed meanwhile. Whether the button stays visible is left to updateStatus.
    downloadButton_->setEnabled(false);
    manager_->downloadPlugin(entry_);
    downloadButton_->setEnabled(true);
}

// Saves the cursor before changing it, so leaveEvent can put back the one the row had.
void NrvnPluginInfoWidget::enterEvent(QEvent* event)
{
    savedCursor_ = cursor();
    setCursor(Qt::PointingHandCursor);
    QWidget::enterEvent(event);
}

void NrvnPluginInfoWidget::leaveEvent(QEvent* event)
{
    setCursor(savedCursor_);
    QWidget::leaveEvent(event);
}

} // namespace vemo::kairon::pilot_deck
