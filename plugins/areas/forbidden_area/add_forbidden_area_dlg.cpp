/*
 * Turns the form's width, escape size and location choice into the final centre line and half
 * width of a forbidden area. loadKeys fills the form from stored metadata and fixes the location
 * to Internal, so an edit keeps its rectangle. onButtonOK computes the geometry and accepts only
 * if the escape region fits. applyKeys writes the distance that onButtonOK left in
 * escapeDistance_.
 */
#include "areas/forbidden_area/add_forbidden_area_dlg.h"

#include "ui_add_forbidden_area_dlg.h"

#include "areas/common/area_metadata.h"
#include "core/metadata_json.h"

#include <algorithm>

using vemo::core::Vector2f;
using namespace vemo::kairon::pilot_deck;

addForbiddenAreaDlg::addForbiddenAreaDlg(QWidget* parent)
    : AreaDialog(parent, vemo::features::artifact_provider::ArtifactUsage::ForbiddenArea),
      ui_(std::make_unique<Ui::addForbiddenAreaDlg>())
{
    setUpForm(*ui_);
    connect(ui_->BtnOK, &QPushButton::clicked, this, &addForbiddenAreaDlg::onButtonOK);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

addForbiddenAreaDlg::~addForbiddenAreaDlg() = default;

void addForbiddenAreaDlg::loadKeys(const vemo::core::Metadata& metadata)
{
    float distance = 0;
    if (vemo::core::getTyped(metadata, area_keys::escapeDistance, distance))
        ui_->spinBoxEscapeDist->setValue(double(distance));
    // The stored rectangle already holds the escape region: another External
    // or Rightward would move or grow it again on every edit.
    ui_->radioButtuonInternal->setChecked(true);
    for (QWidget* widget : {static_cast<QWidget*>(ui_->labelEscapeLocation),
                            static_cast<QWidget*>(ui_->radioButtuonInternal),
                            static_cast<QWidget*>(ui_->radioButtonExternal),
                            static_cast<QWidget*>(ui_->radioButtonUnidirection)})
        widget->setVisible(false);
}

void addForbiddenAreaDlg::applyKeys(vemo::core::Metadata& metadata) const
{
    vemo::core::setTyped(metadata, area_keys::escapeDistance, escapeDistance_);
}

void addForbiddenAreaDlg::onButtonOK()
{
    takeHalfWidth();
    const float escape = float(ui_->spinBoxEscapeDist->value());
    escapeDistance_ = escape;
    if (!checkMinimumWidth())
        return;
    const Vector2f line = end_ - start_;
    const float length = line.norm();
    // A zero-length line stays the zero vector, which avoids dividing by zero.
    const Vector2f u = length > 0 ? Vector2f(line / length) : line;
    Vector2f start = start_;
    Vector2f end = end_;
    float halfWidth = halfWidth_;
    // External with line (0,0) to (4,0), half width 1 and escape 0.5 gives (-0.5,0) to (4.5,0) and
    // half width 1.5. Internal changes nothing.
    if (ui_->radioButtonExternal->isChecked()) {
        start -= escape * u;
        end += escape * u;
        halfWidth += escape;
    } else if (ui_->radioButtonUnidirection->isChecked()) {
        // The drawn line becomes the left long edge; the area lies on its right.
        const Vector2f right(u.y(), -u.x());
        start += halfWidth * right;
        end += halfWidth * right;
    }
    const float smaller = std::min(halfWidth, (end - start).norm() * 0.5f);
    // The tolerance lets an escape equal to the limit pass despite rounding. With half width 1 and
    // length 4 the limit is min(1, 2) = 1, so 1 passes and 1.2 is refused. The locals are copied
    // to the members only after this test, so a refusal leaves the line unmoved.
    if (escape - smaller >= 0.00001) {
        warn(QObject::tr("Escape region size is larger than half width or half height of forbidden area"));
        return;
    }
    start_ = start;
    end_ = end;
    halfWidth_ = halfWidth;
    accept();
}
