// The motor power widget of a scanning lidar's row: the speed in Hz as a
// field and a slider, which set the motor (Hz times 60), above a circular
// gauge of the speed the lidar reaches, fed by the widget's notifier. It hides
// itself when scanning ends. The lidar's status arrives queued from its
// threads; setMotorSpeed blocks the GUI thread. GUI thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QQuickWindow;
class QSlider;

namespace vemo::kairon::pilot_deck {

class EmbeddedScene;
class LidarDataNotifier;

class SetLidarFreqWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int notifierIntervalMs = 200;

    SetLidarFreqWidget(QWidget* parent, LidarPtr lidar);
    ~SetLidarFreqWidget() override;

    QLineEdit* speedField() const { return speedField_; }
    QSlider* slider() const { return slider_; }
    LidarDataNotifier* notifier() const { return notifier_; }
    // Null when the scene could not be built.
    QQuickWindow* gaugeWindow() const;
    QWidget* gaugeContainer() const;

signals:
    void refreshTreeLayout();

public slots:
    void onLidarStatusChanged_();
    void onSliderValueChanged_(int value);
    void onFreqEditFinished_();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LidarPtr lidar_;
    LidarDataNotifier* notifier_;
    QLabel* label_;
    QLineEdit* speedField_;
    std::unique_ptr<EmbeddedScene> scene_;
    QSlider* slider_;
    int startValue_;
};

// The field's leading whole number ("12" and "10.0Hz" read 12 and 10); none without one.
bool leadingWholeNumber(const QString& text, int& value);

} // namespace vemo::kairon::pilot_deck
