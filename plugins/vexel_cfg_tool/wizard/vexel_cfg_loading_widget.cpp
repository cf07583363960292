/*
 * Runs a timed animation on a pool thread and reports it through signals. start() clears the stop
 * flag and launches run(), which sleeps in steps, emits a percentage after each unless told to
 * stop, and sets the state before the closing finished. The destructor raises the flag and waits
 * for the worker.
 */
#include "vexel_cfg_tool/wizard/vexel_cfg_loading_widget.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace vemo::kairon::pilot_deck {

VexelCfgLoadingWidget::VexelCfgLoadingWidget(int durationMs, int stepMs, QWidget* parent)
    : VexelCfgStepWidget(parent), durationMs_(durationMs), stepMs_(stepMs), progressBar_(new QProgressBar(this))
{
    setObjectName("VexelCfgLoadingWidget");
    progressBar_->setObjectName("loadingProgress");
    // 1000 x 30, narrower only in a window too narrow for it.
    progressBar_->setFixedHeight(30);
    progressBar_->setMaximumWidth(1000);
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
    auto* label = new QLabel(tr("Loading"), this);
    label->setObjectName("loadingLabel");
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(3);
    // Centred: the bar takes the row up to its width, the stretches the rest.
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(progressBar_, 1000);
    bar->addStretch(1);
    layout->addLayout(bar);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // The signal is emitted on the worker thread; queuing makes the bar change on the GUI thread.
    connect(this, &VexelCfgLoadingWidget::updateProgress, this, &VexelCfgLoadingWidget::onUpdateProgress_,
            Qt::QueuedConnection);
}

// run() uses this object's members, so they must outlive it; the wait lasts about one stepMs sleep
// at most.
VexelCfgLoadingWidget::~VexelCfgLoadingWidget()
{
    stop_ = true;
    task_.waitForFinished();
}

void VexelCfgLoadingWidget::start()
{
    stop_ = false;
    state_ = running;
    task_ = QtConcurrent::run([this] { run(); });
}

int VexelCfgLoadingWidget::progress() const
{
    return progressBar_->value();
}

void VexelCfgLoadingWidget::run()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < durationMs_) {
        QThread::msleep(static_cast<unsigned long>(stepMs_));
        if (stop_) {
            state_ = stopped;
            emit finished();
            return;
        }
        // With durationMs 2000 and 500 ms elapsed this gives 500 * 100 / 2000 = 25. A zero
        // duration never enters the loop, so it cannot divide by zero.
        emit updateProgress(static_cast<int>(elapsed.elapsed() * 100 / durationMs_));
    }
    state_ = completed;
    emit finished();
}

void VexelCfgLoadingWidget::onUpdateProgress_(int v)
{
    progressBar_->setValue(v);
}

} // namespace vemo::kairon::pilot_deck
