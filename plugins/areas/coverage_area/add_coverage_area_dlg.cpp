/*
 * Wires the form's two buttons and, on OK, accepts the width-only dialog once the width passes the
 * minimum check.
 */
#include "areas/coverage_area/add_coverage_area_dlg.h"

#include "ui_add_coverage_area_dlg.h"

addCoverageAreaDlg::addCoverageAreaDlg(QWidget* parent)
    : AreaDialog(parent, vemo::features::artifact_provider::ArtifactUsage::CoverageArea),
      ui_(std::make_unique<Ui::addCoverageAreaDlg>())
{
    setUpForm(*ui_);
    connect(ui_->BtnOK, &QPushButton::clicked, this, &addCoverageAreaDlg::onButtonOK);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where the Ui class is complete, because the unique_ptr needs that to delete it.
addCoverageAreaDlg::~addCoverageAreaDlg() = default;

void addCoverageAreaDlg::onButtonOK()
{
    takeHalfWidth();
    // A width that fails the check skips accept, so the dialog stays open.
    if (checkMinimumWidth())
        accept();
}
