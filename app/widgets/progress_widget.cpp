#include "widgets/progress_widget.h"

#include "widgets/shown_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr std::chrono::milliseconds clockTick{100};

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(shownText(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

ProgressWidget::ProgressWidget(const QString& title, QWidget* parent, bool frameless, bool withProgressBar,
                               double backgroundOpacity)
    : QWidget(parent, frameless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window),
      backgroundOpacity_(backgroundOpacity)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet("QLabel { color: rgb(220, 220, 220); }"
                  "QPushButton { color: rgb(220, 220, 220); background-color: rgb(62, 62, 64); padding: 4px 16px; }"
                  "QProgressBar { background-color: rgb(62, 62, 64); border: none; max-height: 4px; }"
                  "QProgressBar::chunk { background-color: rgb(0, 122, 204); }");
    buildForm(title, frameless, withProgressBar);
    connect(&clock_, &QTimer::timeout, this, &ProgressWidget::updateElapsed);
    started_.start();
    clock_.start(clockTick);
}

ProgressWidget::~ProgressWidget()
{
    enableAncestors();
}

void ProgressWidget::buildForm(const QString& title, bool frameless, bool withProgressBar)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    if (frameless) {
        QLabel* heading = plainLabel(title, this);
        heading->setStyleSheet("font-size: 20px; font-weight: bold;");
        layout->addWidget(heading);
    } else {
        setWindowTitle(shownText(title));
    }
    status_ = plainLabel("idle", this);
    layout->addWidget(status_);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setVisible(withProgressBar);
    layout->addWidget(bar_);
    elapsed_ = plainLabel(QString(), this);
    updateElapsed();
    layout->addWidget(elapsed_);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    confirm_ = new QPushButton(tr("Confirm"), this);
    confirm_->hide();
    cancel_ = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(confirm_, &QPushButton::clicked, this, &ProgressWidget::confirmed);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWidget::canceled);
}

void ProgressWidget::setModal(bool modal)
{
    modal_ = modal;
    if (isVisible()) modal ? disableAncestors() : enableAncestors();
}

QString ProgressWidget::statusText() const
{
    return status_->text();
}

QString ProgressWidget::elapsedText() const
{
    return elapsed_->text();
}

int ProgressWidget::progressValue() const
{
    return bar_->value();
}

bool ProgressWidget::confirmShown() const
{
    return !confirm_->isHidden();
}

void ProgressWidget::onStatusChanged_(const QString& text)
{
    status_->setText(shownText(text));
}

void ProgressWidget::onProgressChanged_(int value)
{
    if (value >= 0 && value <= 100) bar_->setValue(value);
}

void ProgressWidget::onProgressWidgetError_(const QString& text)
{
    finish(text, "rgb(230, 70, 70)");
}

void ProgressWidget::onProgressWidgetSuccess_(const QString& text)
{
    finish(text.isEmpty() ? tr("Success") : text, "rgb(220, 220, 220)");
}

void ProgressWidget::finish(const QString& text, const char* color)
{
    clock_.stop();
    updateElapsed();
    cancel_->hide();
    confirm_->show();
    status_->setStyleSheet(QString("color: %1;").arg(color));
    status_->setText(shownText(text));
}

QString ProgressWidget::formatElapsed(qint64 seconds)
{
    return seconds < 60 ? tr("%1 s").arg(seconds) : tr("%1 m %2 s").arg(seconds / 60).arg(seconds % 60);
}

void ProgressWidget::updateElapsed()
{
    elapsed_->setText(formatElapsed(started_.isValid() ? started_.elapsed() / 1000 : 0));
}

void ProgressWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (modal_) disableAncestors();
}

void ProgressWidget::closeEvent(QCloseEvent* event)
{
    enableAncestors();
    QWidget::closeEvent(event);
}

void ProgressWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor background(45, 45, 45);
    background.setAlphaF(qBound(0.0, backgroundOpacity_, 1.0));
    painter.fillRect(rect(), background);
}

void ProgressWidget::disableAncestors()
{
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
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
        if (ancestor) ancestor->setEnabled(true);
    }
    disabled_.clear();
}

} // namespace vemo::kairon::pilot_deck
