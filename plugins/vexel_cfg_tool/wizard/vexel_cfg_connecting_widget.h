// The wizard's wait while the device at the chosen address is confirmed and its
// configuration downloaded into the working data, with the time spent so far
// and Cancel. GUI thread; the agent's results arrive queued.
#pragma once

#include "vexel_cfg_tool/wizard/vexel_cfg_step_widget.h"

#include <QMetaObject>

#include <boost/shared_ptr.hpp>
#include <json/json.h>

#include <cstdint>

class QLabel;

namespace vemo::kairon::pilot_deck {

class VexelCfgToolCtrl;

class VexelCfgConnectingWidget : public VexelCfgStepWidget {
    Q_OBJECT

public:
    VexelCfgConnectingWidget(boost::shared_ptr<VexelCfgToolCtrl> controller, QWidget* parent);

    // Confirms host, then downloads its configuration.
    void start(const QString& host);
    // What the elapsed-time timer shows at each tick.
    void showElapsed();
    bool timerRunning() const { return timerId_ != 0; }
    QString statusText() const;
    QString elapsedText() const;

    bool success = false;

signals:
    void finished();

public slots:
    void onSigResultGetHostInfo_(int result, const QString& host);
    void onSigResultGetConfig_(int result, const Json::Value& configuration);
    void onBtnCancelClicked_();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // A failed query (not a cancelled one), with the device and the reason as
    // details; its text takes the step's place behind the box.
    void showFailure(const QString& host);
    // The same for a configuration the working data refused.
    void showLoadFailure(const QString& title, const QString& text);
    // The step's words, wrapped to the page, whole in the tool tip.
    void showStatus(const QString& text);
    void stopTimer();
    void end();

    boost::shared_ptr<VexelCfgToolCtrl> controller_;
    QString host_;
    int timerId_ = 0;
    int64_t startMs_ = 0;
    QLabel* status_;
    QLabel* elapsed_;
    QMetaObject::Connection pending_;
};

} // namespace vemo::kairon::pilot_deck
