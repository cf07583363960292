/*
 * Builds a form of move options and turns its state into one MoveOptions value. Four check boxes
 * each have a value field beside them, which a state slot enables only while the box is ticked.
 * enableForFirmware greys out choices after construction and before the user sees them;
 * moveOptions then reads the widgets once the dialog is done. The check boxes and radio buttons
 * are the only record of what was chosen.
 */
#include "widgets/nrvn_move_option_dlg.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

// The box has no parent yet. It gets the dialog as its parent when the grid is added to the layout
// tree already installed there. Column 0 holds the boxes and column 1 the value fields of the same
// row.
QCheckBox* addCheckBox(QGridLayout* grid, int row, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    grid->addWidget(box, row, 0);
    return box;
}

template <class SpinBox>
SpinBox* addSpinBox(QGridLayout* grid, int row, const char* name)
{
    auto* spin = new SpinBox;
    spin->setObjectName(name);
    // Matches the unticked box in the same row; the box's state slot enables the field later.
    spin->setEnabled(false);
    grid->addWidget(spin, row, 1);
    return spin;
}

} // namespace

NrvnMoveOptionDlg::NrvnMoveOptionDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("NrvnMoveOptionDlg");
    setWindowTitle(tr("MoveOptions"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(361, 241);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout_2");
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto* main = new QVBoxLayout;
    main->setObjectName("verticalLayout");
    main->setSpacing(6);
    outer->addLayout(main);

    auto* grid = new QGridLayout;
    grid->setObjectName("gridLayout");
    grid->setSpacing(6);
    precise_ = addCheckBox(grid, 0, "chkBoxPrecise", tr("Precise"));
    withYaw_ = addCheckBox(grid, 1, "chkBoxWithYaw", tr("With Yaw"));
    yaw_ = addSpinBox<QSpinBox>(grid, 1, "spinBoxYaw");
    yaw_->setRange(-180, 180);
    yaw_->setSingleStep(10);
    yaw_->setValue(0);
    yaw_->setSuffix(tr(" deg"));
    directly_ = addCheckBox(grid, 2, "chkBoxDirectly", tr("Return Directly If Target Unreachable"));
    retryCount_ = addCheckBox(grid, 3, "chkBoxRetryCount", tr("Fail Retry Count"));
    retries_ = addSpinBox<QSpinBox>(grid, 3, "spinBoxRetryCount");
    // The range stays Qt's default of 0 to 99, so the arrows go 0, 10, 20 and so on to 90, then
    // stop at 99.
    retries_->setSingleStep(10);
    retries_->setValue(0);
    ignoreDynamic_ = addCheckBox(grid, 4, "chkBoxIgnoreDynamicObstacle", tr("Find Path Ignoring Dynamic Obstacles"));
    precision_ = addCheckBox(grid, 5, "chkBoxAcceptablePrecision", tr("Acceptable Precision"));
    precisionValue_ = addSpinBox<QDoubleSpinBox>(grid, 5, "spinBoxPrecision");
    precisionValue_->setSingleStep(0.1);
    precisionValue_->setSuffix(tr(" m"));
    speedRatio_ = addCheckBox(grid, 6, "chkBoxSpeedRatio", tr("Speed Ratio"));
    speedRatioValue_ = addSpinBox<QDoubleSpinBox>(grid, 6, "spinBoxSpeedRatio");
    speedRatioValue_->setRange(0.1, 1.0);
    speedRatioValue_->setSingleStep(0.1);
    // Needed after setRange: raising the minimum to 0.1 has already moved the initial 0 up to 0.1,
    // and the field should start at the full ratio.
    speedRatioValue_->setValue(1.0);
    main->addLayout(grid);

    auto* modes = new QHBoxLayout;
    modes->setObjectName("horizontalLayout_2");
    modes->setSpacing(6);
    free_ = new QRadioButton(tr("Free"));
    free_->setObjectName("radioButton1");
    free_->setChecked(true);
    strictTrack_ = new QRadioButton(tr("Strict Track"));
    strictTrack_->setObjectName("radioButton2");
    trackPrior_ = new QRadioButton(tr("Track Prior"));
    trackPrior_->setObjectName("radioButton3");
    // Radio buttons with the same parent exclude one another. All three end up as children of the
    // dialog, so ticking one clears the others without a QButtonGroup.
    for (QRadioButton* button : {free_, strictTrack_, trackPrior_}) modes->addWidget(button);
    main->addLayout(modes);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName("horizontalLayout_4");
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton(tr("OK"));
    ok->setObjectName("btnOK");
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName("btnCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    main->addLayout(buttons);

    // No box was ticked while the form was built, so connecting this late misses no change.
    connect(withYaw_, &QCheckBox::stateChanged, this, &NrvnMoveOptionDlg::onWithYawStateChanged);
    connect(retryCount_, &QCheckBox::stateChanged, this, &NrvnMoveOptionDlg::onRetryCountStateChanged);
    connect(precision_, &QCheckBox::stateChanged, this, &NrvnMoveOptionDlg::onPrecisionStateChanged);
    connect(speedRatio_, &QCheckBox::stateChanged, this, &NrvnMoveOptionDlg::onSpeedRatioStateChanged);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// This method only disables widgets and never enables one, so a second call with another version
// does not undo the first. Without the release mark every option stays as the constructor left it.
void NrvnMoveOptionDlg::enableForFirmware(const FirmwareVersion& version)
{
    if (!version.release) return;
    if (version.major <= 2) {
        // The value field is disabled already, but is listed so that the whole row is off whatever
        // its state.
        for (QWidget* widget : std::initializer_list<QWidget*>{ignoreDynamic_, precision_, precisionValue_})
            widget->setEnabled(false);
    }
    if (version.major <= 4 && version.minor < 5) {
        speedRatio_->setEnabled(false);
        speedRatioValue_->setEnabled(false);
    }
}

// Each value field is read only if its box is ticked; otherwise the option keeps what MoveOptions
// was constructed with. A number left in an unticked row therefore has no effect.
features::motion_planner::MoveOptions NrvnMoveOptionDlg::moveOptions() const
{
    features::motion_planner::MoveOptions options(0, milestoneFlag);
    if (precise_->isChecked()) options.addFlag(preciseFlag);
    if (withYaw_->isChecked()) {
        options.addFlag(withYawFlag);
        // Degrees become radians, rounded to float and widened again, so the result has only float
        // precision: 90 gives about 1.5707964, where a double would give 1.5707963.
        options.yaw = double(float(yaw_->value() * M_PI / 180.0));
    }
    if (directly_->isChecked()) options.addFlag(returnUnreachableDirectlyFlag);
    if (retryCount_->isChecked()) {
        options.addFlag(failRetryCountFlag);
        options.fail_retry_count = retries_->value();
    }
    if (ignoreDynamic_->isChecked()) options.addFlag(ignoreDynamicObstaclesFlag);
    // Precision and speed ratio have no flag of their own here: setting the field is all that
    // marks the choice.
    if (precision_->isChecked()) options.acceptable_precision = precisionValue_->value();
    if (speedRatio_->isChecked()) options.speed_ratio = speedRatioValue_->value();
    // With "Free" chosen neither branch runs, and the mode stays as constructed.
    if (strictTrack_->isChecked())
        options.mode = 1;
    else if (trackPrior_->isChecked())
        options.mode = 2;
    return options;
}

// Unticking only disables the field. Its number stays and is back in use when the box is ticked
// again.
void NrvnMoveOptionDlg::onWithYawStateChanged(int state)
{
    yaw_->setEnabled(state == Qt::Checked);
}

void NrvnMoveOptionDlg::onRetryCountStateChanged(int state)
{
    retries_->setEnabled(state == Qt::Checked);
}

void NrvnMoveOptionDlg::onPrecisionStateChanged(int state)
{
    precisionValue_->setEnabled(state == Qt::Checked);
}

void NrvnMoveOptionDlg::onSpeedRatioStateChanged(int state)
{
    speedRatioValue_->setEnabled(state == Qt::Checked);
}

} // namespace vemo::kairon::pilot_deck
