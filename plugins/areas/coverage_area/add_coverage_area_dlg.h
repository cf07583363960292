// The coverage area dialog: the width alone; coverage areas carry no metadata.
// GUI thread.
#pragma once

#include "areas/common/area_dialog.h"

#include <memory>

namespace Ui {
class addCoverageAreaDlg;
}

class addCoverageAreaDlg : public vemo::kairon::pilot_deck::AreaDialog {
    Q_OBJECT

public:
    explicit addCoverageAreaDlg(QWidget* parent = nullptr);
    ~addCoverageAreaDlg() override;

private slots:
    void onButtonOK();

private:
    void loadKeys(const vemo::core::Metadata&) override {}
    void applyKeys(vemo::core::Metadata&) const override {}

    std::unique_ptr<Ui::addCoverageAreaDlg> ui_;
};
