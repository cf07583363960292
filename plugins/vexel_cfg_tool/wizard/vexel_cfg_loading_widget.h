// The wizard's first step: a short loading animation, run on the global thread
// pool. The worker only sleeps, reads the stop flag, writes the state and emits
// (queued to the GUI thread); destroying the step stops it and waits.
#pragma once

#include "vexel_cfg_tool/wizard/vexel_cfg_step_widget.h"

#include <QFuture>

#include <atomic>

class QProgressBar;

namespace vemo::kairon::pilot_deck {

class VexelCfgLoadingWidget : public VexelCfgStepWidget {
    Q_OBJECT

public:
    enum State { idle = 0, running = 1, completed = 2, stopped = 3 };

    // The animation lasts durationMs, in sleeps of stepMs.
    VexelCfgLoadingWidget(int durationMs, int stepMs, QWidget* parent);
    ~VexelCfgLoadingWidget() override;

    void start();
    int state() const { return state_; }
    int progress() const;

signals:
    void updateProgress(int value);
    void finished();

private slots:
    void onUpdateProgress_(int v);

private:
    void run();

    const int durationMs_;
    const int stepMs_;
    std::atomic<int> state_{idle};
    std::atomic<bool> stop_{false};
    QFuture<void> task_;
    QProgressBar* progressBar_;
};

} // namespace vemo::kairon::pilot_deck
