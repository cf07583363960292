// The dangerous area dialog: width, the kind of danger (a slope or a narrow
// corridor) and the highest line speed inside. GUI thread.
#pragma once

#include "areas/common/area_dialog.h"

#include <memory>

namespace Ui {
class addDangerousAreaDlg;
}

class addDangerousAreaDlg : public vemo::kairon::pilot_deck::AreaDialog {
    Q_OBJECT

public:
    explicit addDangerousAreaDlg(QWidget* parent = nullptr);
    ~addDangerousAreaDlg() override;

private slots:
    void onButtonOK();

private:
    void loadKeys(const vemo::core::Metadata& metadata) override;
    void applyKeys(vemo::core::Metadata& metadata) const override;

    std::unique_ptr<Ui::addDangerousAreaDlg> ui_;
    int areaType_ = 0;
    float maxLineSpeed_ = 0;
};
