/*
 * Shows the progress of a running task: a status line, an optional bar and a result label that
 * counts elapsed time until an outcome replaces it. A timer drives the count from construction on.
 * The error, warning and success slots all end in finish, which stops the clock and swaps Cancel
 * for Confirm. While modal and shown, the widget disables its ancestors and remembers which ones,
 * so that closing or destroying it enables just those again.
 */
#include "widgets/progress_widget.h"

#include "host_api/widgets/failure_label.h"
#include "host_api/widgets/shown_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {
namespace {

// In milliseconds. The label shows whole seconds, so a new second appears about a tenth of a
// second late at most while the event loop is free.
constexpr int clockTick = 100;
const char* const largeText = "font-size: 14pt;";

// Plain text format shows any markup in the text literally instead of rendering it.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(shownText(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

ProgressWidget::ProgressWidget(const QString& title, QWidget* parent, bool frameless, bool withProgressBar,
                               double backgroundOpacity, Clock clock)
    // A dialog, not a plain window: only a dialog is its parent window's transient,
    // which the window manager keeps above that window.
    : QWidget(parent, frameless ? Qt::Dialog | Qt::FramelessWindowHint : Qt::Dialog),
      backgroundOpacity_(backgroundOpacity), clock_(std::move(clock)), started_(clock_())
{
    setStyleSheet("QPushButton { border-width: 2px; border-style: solid; border-color: rgb(119, 119, 119); "
                  "border-radius: 6px; padding-top: 2px; padding-bottom: 2px; padding-left: 8px; "
                  "padding-right: 8px; background-color: rgba(0, 0, 0, 0); color: rgb(119, 119, 119); }"
                  "QPushButton:hover { border-width: 2px; border-style: solid; border-color: white; "
                  "border-radius: 6px;  padding-bottom: 2px; padding-left: 8px; padding-right: 8px; "
                  "background-color: rgba(0, 0, 0, 0); color: white;}"
                  "QProgressBar { border: none; background: rgb(68, 69, 73); }"
                  "QProgressBar:chunk { background: #36E4DC; width: 1px; }");
    setAttribute(Qt::WA_TranslucentBackground);
    buildForm(title, frameless, withProgressBar);
    // started_ was taken from the clock in the initialiser list, which needs clock_ to be declared
    // before started_ in the class. The timer starts last, once the label it writes to exists.
    clockTimer_ = startTimer(clockTick);
}

ProgressWidget::~ProgressWidget()
{
    // Covers destruction without a close: the ancestors would otherwise stay disabled with nothing
    // left to enable them.
    stopClock();
    enableAncestors();
}

void ProgressWidget::buildForm(const QString& title, bool frameless, bool withProgressBar)
{
    auto* layout = new QVBoxLayout(this);
    layout->addSpacerItem(new QSpacerItem(1, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    status_ = plainLabel(tr("idle"), this);
    // Without a frame there is no title bar, so the title becomes a large heading. With a frame
    // the window title carries it and the status line is the large text instead.
    if (frameless) {
        QLabel* heading = plainLabel(title, this);
        heading->setStyleSheet(largeText);
        layout->addWidget(heading);
    } else {
        setWindowTitle(shownText(title));
        status_->setStyleSheet(largeText);
    }
    layout->addWidget(status_);
    if (withProgressBar) {
        bar_ = new QProgressBar(this);
        bar_->setAttribute(Qt::WA_TranslucentBackground);
        bar_->setFixedHeight(6);
        bar_->setTextVisible(false);
        bar_->setValue(0);
        layout->addSpacing(7);
        layout->addWidget(bar_);
        layout->addSpacing(12);
    } else {
        layout->addSpacing(25);
    }
    result_ = plainLabel(QString("%1s").arg(0), this);
    result_->setStyleSheet(largeText);
    layout->addWidget(result_);
    layout->addSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    confirm_ = new QPushButton(tr("Confirm"), this);
    confirm_->hide();
    cancel_ = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel_);
    buttons->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(buttons);
    layout->addSpacerItem(new QSpacerItem(1, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    connect(confirm_, &QPushButton::clicked, this, &ProgressWidget::confirmed);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWidget::canceled);
}

void ProgressWidget::setModal(bool modal)
{
    modal_ = modal;
    // A hidden widget only records the wish; showEvent acts on it later.
    if (isVisible()) modal ? disableAncestors() : enableAncestors();
}

QString ProgressWidget::statusText() const
{
    return status_->text();
}

QString ProgressWidget::resultText() const
{
    return result_->text();
}

int ProgressWidget::progressValue() const
{
    return bar_ != nullptr ? bar_->value() : 0;
}

bool ProgressWidget::confirmShown() const
{
    // Asks isHidden rather than isVisible, so the answer is right even while the whole widget is
    // not on screen.
    return !confirm_->isHidden();
}

void ProgressWidget::onStatusChanged_(const QString& text)
{
    status_->setText(shownText(text));
}

void ProgressWidget::onProgressChanged_(int value)
{
    // Values outside 0 to 100 are dropped, not clamped: after 40, a 120 leaves the bar at 40.
    // Without a bar every value is ignored.
    if (bar_ != nullptr && value >= 0 && value <= 100) bar_->setValue(value);
}

void ProgressWidget::onProgressWidgetError_(const QString& text)
{
    finish(text, End::error);
}

void ProgressWidget::onProgressWidgetSuccess_(const QString& text)
{
    finish(text.isEmpty() ? tr("Success") : text, End::success);
}

void ProgressWidget::onProgressWidgetWarning_(const QString& text)
{
    finish(text, End::warning);
}

void ProgressWidget::finish(const QString& text, End end)
{
    // Comes first because the clock and the outcome share result_: a later tick would overwrite
    // the outcome with the elapsed time.
    stopClock();
    // Still modal: an ancestor enabled meanwhile is disabled again until the close.
    if (modal_ && isVisible()) disableAncestors();
    cancel_->hide();
    confirm_->show();
    // Plain text in red or amber, in place of rich text that could carry outside markup.
    const char* const styles[] = {"font-size: 9pt;", "font-size: 9pt; color: #E8B04A;", "font-size: 9pt; color: red;"};
    // The End value is the index, so the styles must stay in the order of the enum's values.
    result_->setStyleSheet(styles[static_cast<int>(end)]);
    if (end != End::success)
        showFailureLabel(*result_, text);
    else
        result_->setText(shownText(text));
}

QString ProgressWidget::formatElapsed(qint64 seconds)
{
    // Minutes are the largest unit: 59 gives "59 s", 60 gives "1 m 0 s" and 3700 gives "61 m 40
    // s".
    return seconds < 60 ? tr("%1 s").arg(seconds) : tr("%1 m %2 s").arg(seconds / 60).arg(seconds % 60);
}

void ProgressWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != clockTimer_) return QWidget::timerEvent(event);
    // The time is measured anew from the start on each tick, so late or lost ticks add no error.
    // The cast cuts off fractions: 1.9 seconds shows as 1.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(clock_() - started_);
    result_->setText(formatElapsed(elapsed.count()));
}

void ProgressWidget::stopClock()
{
    if (clockTimer_ != 0) killTimer(clockTimer_);
    // Zero means no timer is running, which makes a second stop harmless, as when the destructor
    // follows finish.
    clockTimer_ = 0;
}

void ProgressWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (modal_) disableAncestors();
}

void ProgressWidget::closeEvent(QCloseEvent* event)
{
    // The ancestors are enabled while this window is still up, so the parent can take input as
    // soon as it goes.
    enableAncestors();
    QWidget::closeEvent(event);
}

void ProgressWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The translucent attribute leaves the background unpainted, so it is filled here. Opacity is
    // held within 0 to 1 and scaled to an alpha value: 0.5 gives 127, 1.7 gives 255.
    painter.fillRect(rect(), QColor(45, 45, 45, int(qBound(0.0, backgroundOpacity_, 1.0) * 255)));
}

void ProgressWidget::disableAncestors()
{
    // Goes from the parent upwards, because disabling a widget also disables its children: from
    // the top down, the lower ancestors would already look disabled and would not be recorded.
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        // An ancestor disabled by someone else is left out, so enableAncestors will not enable it.
        // This also lets the method run repeatedly without recording one twice.
        if (!ancestor->isEnabled()) continue;
        ancestor->setEnabled(false);
        disabled_.emplace_back(ancestor);
    }
    // A window stays enabled under a disabled parent only when asked to.
    setEnabled(true);
}

void ProgressWidget::enableAncestors()
{
    for (const QPointer<QWidget>& ancestor : disabled_) {
        // The guarded pointer is null if the ancestor has been destroyed meanwhile.
        if (ancestor) ancestor->setEnabled(true);
    }
    // Emptied so that a second call, such as the destructor's after a close, does not enable a
    // widget that others have disabled since.
    disabled_.clear();
}

} // namespace vemo::kairon::pilot_deck
