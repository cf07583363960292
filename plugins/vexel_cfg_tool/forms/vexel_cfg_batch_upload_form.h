// The window of work mode 2: one tool file loaded once and uploaded to one
// device after another, with the status and the time spent of each attempt.
// GUI thread; the agent's results arrive queued.
#pragma once

#include "vexel_cfg_tool/wizard/vexel_cfg_tool_window.h"

#include <boost/shared_ptr.hpp>
#include <json/json.h>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace vemo::kairon::pilot_deck {

class VexelCfgToolCtrl;

class VexelCfgBatchUploadForm : public VexelCfgToolWindow {
    Q_OBJECT

public:
    explicit VexelCfgBatchUploadForm(boost::shared_ptr<VexelCfgToolCtrl> controller);
    ~VexelCfgBatchUploadForm() override;

    const Json::Value& uploadDocument() const { return document_; }
    const QString& loadedPath() const { return loadedPath_; }
    QLineEdit& pathEdit() const { return *pathEdit_; }
    QLineEdit& addressEdit() const { return *addressEdit_; }
    QPushButton& fileButton() const { return *fileButton_; }
    QPushButton& uploadButton() const { return *uploadButton_; }
    QPushButton& cancelButton() const { return *cancelButton_; }
    QPushButton& formCloseButton() const { return *formCloseButton_; }
    QString statusText() const;
    QString elapsedText() const;
    // What the elapsed-time timer shows at each tick.
    void showElapsed();

public slots:
    void onBtnSelCfgFileClicked();
    void onBtnUploadClicked();
    void onBtnCancelClicked();
    void onBtnCloseClicked();
    void onSigResultGetHostInfo(int result, const QString& host);
    void onSigResultUploadConfig(int result);

protected:
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void startElapsedTimer();
    void stopElapsedTimer();
    void endAttempt();
    // A step or a canceled attempt in the status line; a failure goes through report.
    void showStatus(const QString& text);
    // The attempt's result text in the status line (a failure in red) and a box.
    void report(int result, const QString& canceled, const QString& failed);
    void setBusy(bool busy);

    boost::shared_ptr<VexelCfgToolCtrl> controller_;
    QString loadedPath_;
    Json::Value document_;
    QString targetHost_;
    int timerId_ = 0;
    int64_t startMs_ = 0;
    QLineEdit* pathEdit_;
    QPushButton* fileButton_;
    QLineEdit* addressEdit_;
    QPushButton* uploadButton_;
    QLabel* status_;
    QPushButton* cancelButton_;
    QLabel* elapsed_;
    QPushButton* formCloseButton_;
};

} // namespace vemo::kairon::pilot_deck
