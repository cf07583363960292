// One row of the plug-in manager's lists: avatar, name, a coloured status
// line and only the buttons that make sense now (Run, Stop, Download). The
// buttons call back into the dialog; the dialog's refresh calls updateStatus.
// GUI thread only.
#pragma once

#include "plugin_host/plugin_info.h"

#include <QCursor>
#include <QPixmap>
#include <QWidget>

#include <boost/shared_ptr.hpp>

class QLabel;
class QPushButton;

namespace vemo::kairon::pilot_deck {

class NrvnPluginManagerWidget;

class NrvnPluginInfoWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int avatarSize = 48;

    // parent: the dialog.
    NrvnPluginInfoWidget(boost::shared_ptr<PluginInfo> entry, NrvnPluginManagerWidget* parent);

    void updateStatus();
    boost::shared_ptr<PluginInfo> entry() const { return entry_; }
    void setAvatar(const QPixmap& picture);

    QLabel* avatarLabel() const { return avatarLabel_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QPushButton* runButton() const { return runButton_; }
    QPushButton* stopButton() const { return stopButton_; }
    QPushButton* downloadButton() const { return downloadButton_; }

public slots:
    void onBtnRunClicked();
    void onBtnStopClicked();
    void onBtnDownloadClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setupUi();

    NrvnPluginManagerWidget* manager_ = nullptr;
    boost::shared_ptr<PluginInfo> entry_;
    QLabel* avatarLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* downloadButton_ = nullptr;
    QCursor savedCursor_;
};

} // namespace vemo::kairon::pilot_deck
