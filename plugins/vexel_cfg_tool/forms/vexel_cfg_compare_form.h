// The window of work mode 3: two configuration documents side by side, each
// from a device or a file, compared again whenever one side changes. Only one
// side queries the device at a time. GUI thread.
#pragma once

#include "vexel_cfg_tool/wizard/vexel_cfg_tool_window.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class VexelCfgComparedItemWidget;
class VexelCfgToolCtrl;

class VexelCfgCompareForm : public VexelCfgToolWindow {
    Q_OBJECT

public:
    explicit VexelCfgCompareForm(boost::shared_ptr<VexelCfgToolCtrl> controller);

    VexelCfgComparedItemWidget& left() const { return *left_; }
    VexelCfgComparedItemWidget& right() const { return *right_; }

public slots:
    void onConfigValueChanged_();
    void onBtnCloseClicked_();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    boost::shared_ptr<VexelCfgToolCtrl> controller_;
    VexelCfgComparedItemWidget* left_;
    VexelCfgComparedItemWidget* right_;
};

} // namespace vemo::kairon::pilot_deck
