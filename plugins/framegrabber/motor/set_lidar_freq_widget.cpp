/*
 * Keeps a text field, a slider and the motor in step. The slider holds the value: an edit in the
 * field moves the slider, and the slider's change updates the field and, during a scan, sends the
 * speed. When the status leaves scanning, the widget hides and the slider returns to its start.
 */
#include "framegrabber/motor/set_lidar_freq_widget.h"

#include "framegrabber/scan/lidar_data_notifier.h"
#include "framegrabber/scanview/embedded_scene.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSlider>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

namespace {

constexpr int secondsPerMinute = 60;

} // namespace

bool leadingWholeNumber(const QString& text, int& value)
{
    // Optional spaces and a sign, then digits; what follows is ignored. Without a match value is
    // left alone, while a number too big for int sets it to 0 and returns false.
    static const QRegularExpression number("^\\s*([+-]?\\d+)");
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return false;
    bool ok = false;
    value = match.captured(1).toInt(&ok, 10);
    return ok;
}

SetLidarFreqWidget::SetLidarFreqWidget(QWidget* parent, LidarPtr lidar)
    : QWidget(parent), lidar_(std::move(lidar)),
      notifier_(new LidarDataNotifier(this, notifierIntervalMs, lidar_.get()))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Whole-number division drops the rest: 600 a minute gives 10 Hz, 630 also gives 10.
    const int minimum = lidar_->getMinMotorSpeed() / secondsPerMinute;
    const int maximum = lidar_->getMaxMotorSpeed() / secondsPerMinute;
    startValue_ = lidar_->getDefaultMotorSpeed() / secondsPerMinute;

    label_ = new QLabel(tr("Motor Power: "), this);
    speedField_ = new QLineEdit(QString::number(static_cast<double>(startValue_), 'f', 1) + "Hz", this);
    speedField_->setAlignment(Qt::AlignRight);

    scene_ = std::make_unique<EmbeddedScene>(this, QStringLiteral("qrc:/FrameGrabber/res/dashboard.qml"), notifier_);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(minimum, maximum);
    slider_->setValue(startValue_);

    auto* row = new QHBoxLayout;
    row->addWidget(label_);
    row->addWidget(speedField_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(slider_);
    layout->addWidget(scene_->container());

    // Queued: the lidar announces from its own threads.
    connect(lidar_.get(), &ILidar::sigLidarStatusChanged, this, &SetLidarFreqWidget::onLidarStatusChanged_,
            Qt::QueuedConnection);
    // Connected after the start value is set, so building the widget sends no speed to the motor.
    connect(slider_, &QSlider::valueChanged, this, &SetLidarFreqWidget::onSliderValueChanged_);
    connect(speedField_, &QLineEdit::editingFinished, this, &SetLidarFreqWidget::onFreqEditFinished_);
}

SetLidarFreqWidget::~SetLidarFreqWidget()
{
    // The scene uses the notifier: it goes first.
    scene_.reset();
}

QQuickWindow* SetLidarFreqWidget::gaugeWindow() const
{
    return scene_->window();
}

QWidget* SetLidarFreqWidget::gaugeContainer() const
{
    return scene_->container();
}

void SetLidarFreqWidget::onLidarStatusChanged_()
{
    if (lidar_->getStatus() == ILidar::statusScanning) return;
    hide();
    // This runs the slider's slot, which resets the field but sends nothing, as the lidar is no
    // longer scanning.
    slider_->setValue(startValue_);
    QCoreApplication::processEvents();
    emit refreshTreeLayout();
}

void SetLidarFreqWidget::onSliderValueChanged_(int value)
{
    int shown = 0;
    // The text is replaced only when its number differs, so a typed "12Hz" stays as it is. At 12
    // the motor is given 720.
    if (!leadingWholeNumber(speedField_->text(), shown) || shown != value) speedField_->setText(QString::number(value));
    if (lidar_->getStatus() == ILidar::statusScanning) lidar_->setMotorSpeed(value * secondsPerMinute);
}

void SetLidarFreqWidget::onFreqEditFinished_()
{
    int value = 0;
    // Text without a number is not applied.
    if (leadingWholeNumber(speedField_->text(), value) && value >= slider_->minimum() &&
        value <= slider_->maximum()) {
        slider_->setValue(value);
        return;
    }
    // Out of range or without a number: the field goes back to the slider's value.
    speedField_->setText(QString::number(slider_->value()));
}

void SetLidarFreqWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fixing the height below causes another resize with the same width; returning here ends the
    // cycle.
    if (event->size().width() == event->oldSize().width()) return;
    scene_->container()->setFixedHeight(scene_->container()->width());
    emit refreshTreeLayout();
}

} // namespace vemo::kairon::pilot_deck
