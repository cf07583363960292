// The restricted area dialog: width, the robots number limit and, for a new
// area, the scheduling points generated at the corners of the area grown by
// 0.4 m, left side, right side or both. An edited area keeps its stored points.
// GUI thread.
#pragma once

#include "areas/common/area_dialog.h"

#include <memory>
#include <vector>

namespace Ui {
class addRestrictedAreaDlg;
}

class addRestrictedAreaDlg : public vemo::kairon::pilot_deck::AreaDialog {
    Q_OBJECT

public:
    explicit addRestrictedAreaDlg(QWidget* parent = nullptr);
    ~addRestrictedAreaDlg() override;

private slots:
    void onButtonOK();

private:
    void loadKeys(const vemo::core::Metadata& metadata) override;
    void applyKeys(vemo::core::Metadata& metadata) const override;
    void generatePoints();

    std::unique_ptr<Ui::addRestrictedAreaDlg> ui_;
    int robotsNumberLimit_ = 1;
    bool noLeftPoints_ = false;
    bool noRightPoints_ = false;
    std::vector<vemo::core::Vector2f> schedulingPoints_;
};
