// The forbidden area dialog: width, escape region size and, for a new area,
// where the escape region lies: inside the drawn rectangle, around it
// (External) or on its right (Rightward). The location is not stored, so an
// edited area offers none and stays where it is. GUI thread.
#pragma once

#include "areas/common/area_dialog.h"

#include <memory>

namespace Ui {
class addForbiddenAreaDlg;
}

class addForbiddenAreaDlg : public vemo::kairon::pilot_deck::AreaDialog {
    Q_OBJECT

public:
    explicit addForbiddenAreaDlg(QWidget* parent = nullptr);
    ~addForbiddenAreaDlg() override;

private slots:
    void onButtonOK();

private:
    void loadKeys(const vemo::core::Metadata& metadata) override;
    void applyKeys(vemo::core::Metadata& metadata) const override;

    std::unique_ptr<Ui::addForbiddenAreaDlg> ui_;
    float escapeDistance_ = 0;
};
