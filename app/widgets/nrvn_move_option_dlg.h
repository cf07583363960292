// The options of one go-to-point order, chosen before it is sent; what the
// robot's platform software does not offer is disabled. Every opening starts
// from the defaults. GUI thread.
#pragma once

#include "features/motion_planner/move_options.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

namespace vemo::kairon::pilot_deck {

// The robot platform's version as the dialog reads it.
struct FirmwareVersion {
    int32_t major = 0;
    int32_t minor = 0;
    // The version text contains "rtm".
    bool release = false;
};

class NrvnMoveOptionDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int32_t milestoneFlag = 0x2;
    static constexpr int32_t preciseFlag = 0x10;
    static constexpr int32_t withYawFlag = 0x20;
    static constexpr int32_t returnUnreachableDirectlyFlag = 0x40;
    static constexpr int32_t failRetryCountFlag = 0x200;
    static constexpr int32_t ignoreDynamicObstaclesFlag = 0x400;

    explicit NrvnMoveOptionDlg(QWidget* parent = nullptr);

    // Call before running the dialog.
    void enableForFirmware(const FirmwareVersion& version);
    // Read after the dialog was accepted.
    features::motion_planner::MoveOptions moveOptions() const;

public slots:
    void onWithYawStateChanged(int state);
    void onRetryCountStateChanged(int state);
    void onPrecisionStateChanged(int state);
    void onSpeedRatioStateChanged(int state);

private:
    QCheckBox* precise_ = nullptr;
    QCheckBox* withYaw_ = nullptr;
    QCheckBox* directly_ = nullptr;
    QCheckBox* retryCount_ = nullptr;
    QCheckBox* ignoreDynamic_ = nullptr;
    QCheckBox* precision_ = nullptr;
    QCheckBox* speedRatio_ = nullptr;
    QSpinBox* yaw_ = nullptr;
    QSpinBox* retries_ = nullptr;
    QDoubleSpinBox* precisionValue_ = nullptr;
    QDoubleSpinBox* speedRatioValue_ = nullptr;
    QRadioButton* free_ = nullptr;
    QRadioButton* strictTrack_ = nullptr;
    QRadioButton* trackPrior_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
