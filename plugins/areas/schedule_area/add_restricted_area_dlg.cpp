/*
 * Takes the width, robots limit and scheduling points of a restricted area from the form. For a
 * new area onButtonOK generates the points from the line and half width. For an edited one
 * loadKeys reads the stored points and hides the side boxes, and applyKeys writes those points
 * back unchanged.
 */
#include "areas/schedule_area/add_restricted_area_dlg.h"

#include "ui_add_restricted_area_dlg.h"

#include "algorithm/grid_cell_helper/obb_2d.h"
#include "areas/common/area_metadata.h"
#include "core/metadata_json.h"

using vemo::core::Vector2f;
using namespace vemo::kairon::pilot_deck;

addRestrictedAreaDlg::addRestrictedAreaDlg(QWidget* parent)
    : AreaDialog(parent, vemo::features::artifact_provider::ArtifactUsage::RestrictedArea),
      ui_(std::make_unique<Ui::addRestrictedAreaDlg>())
{
    setUpForm(*ui_);
    connect(ui_->BtnOK, &QPushButton::clicked, this, &addRestrictedAreaDlg::onButtonOK);
    connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

addRestrictedAreaDlg::~addRestrictedAreaDlg() = default;

void addRestrictedAreaDlg::loadKeys(const vemo::core::Metadata& metadata)
{
    // Clearing first keeps points of an earlier load out of this one.
    schedulingPoints_.clear();
    readRestrictedPoints(metadata, schedulingPoints_);
    int32_t limit = 0;
    if (vemo::core::tryGetInt(metadata, area_keys::restrictedRobotsNumberLimit, limit))
        ui_->spinBoxNumberLimit->setValue(limit);
    // Hidden boxes leave the stored points as they are at OK.
    for (QWidget* widget : {static_cast<QWidget*>(ui_->checkBoxLeft), static_cast<QWidget*>(ui_->checkBoxRight),
                            static_cast<QWidget*>(ui_->label_left_points),
                            static_cast<QWidget*>(ui_->label_right_points)})
        widget->setVisible(false);
}

void addRestrictedAreaDlg::applyKeys(vemo::core::Metadata& metadata) const
{
    vemo::core::setTyped(metadata, area_keys::restrictedRobotsNumberLimit, int32_t{robotsNumberLimit_});
    writeRestrictedPoints(metadata, schedulingPoints_);
}

void addRestrictedAreaDlg::onButtonOK()
{
    takeHalfWidth();
    noLeftPoints_ = !ui_->checkBoxLeft->isChecked();
    noRightPoints_ = !ui_->checkBoxRight->isChecked();
    robotsNumberLimit_ = ui_->spinBoxNumberLimit->value();
    // Hidden boxes mark an edited area, so this test is what protects its stored points from being
    // regenerated.
    if (!ui_->checkBoxLeft->isHidden() && !ui_->checkBoxRight->isHidden())
        generatePoints();
    accept();
}

// Needs the half width and both side flags already taken from the form. With both boxes unchecked
// the list ends up empty.
void addRestrictedAreaDlg::generatePoints()
{
    schedulingPoints_.clear();
    const Vector2f line = end_ - start_;
    const float length = line.norm();
    const Vector2f u = length > 0 ? Vector2f(line / length) : Vector2f::Zero();
    // Corners 0 to 3 of the area grown by 0.4 m on every side.
    const vemo::algorithm::GridCellHelper::OBB2D grown(start_ - 0.4f * u, end_ + 0.4f * u, halfWidth_ + 0.4f);
    // A line (0,0) to (2,0) with half width 1 grows to (-0.4,0) to (2.4,0) with half width 1.4.
    const auto& c = grown.corners();
    // Left and right alternate: both sides give corners 2, 1, 3, 0, left alone 2, 3 and right
    // alone 1, 0.
    if (!noLeftPoints_) schedulingPoints_.push_back(c[2]);
    if (!noRightPoints_) schedulingPoints_.push_back(c[1]);
    if (!noLeftPoints_) schedulingPoints_.push_back(c[3]);
    if (!noRightPoints_) schedulingPoints_.push_back(c[0]);
}
