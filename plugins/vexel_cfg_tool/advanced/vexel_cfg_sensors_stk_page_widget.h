// The Sensors page of the advanced form: every sensor of the device in one
// list, joined on load from "base.sensors" (kairon document) and the sensor
// hub (base document), and split again on save. A depth camera's filters are
// edited beside the list while its row is selected. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/vexel_cfg_page_widget.h"

#include <cstdint>

class QPushButton;

namespace vemo::kairon::pilot_deck {

class VexelCfgMetadata;
class VexelCfgSensorEditWidget;
class VexelCfgSensorListWidget;

class VexelCfgSensorsStkPageWidget : public VexelCfgPageWidget {
    Q_OBJECT

public:
    // Kinds, boards, models and the range catalogues come from the metadata.
    VexelCfgSensorsStkPageWidget(QWidget* parent, const VexelCfgMetadata& metadata);
    explicit VexelCfgSensorsStkPageWidget(QWidget* parent);

    // Always true.
    bool loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper* helper) override;
    bool saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper* helper) override;

    VexelCfgSensorListWidget& sensorList() const { return *list_; }
    VexelCfgSensorEditWidget& sensorEditor() const { return *editor_; }
    QPushButton& modifyButton() const { return *modifyButton_; }

private slots:
    void onSensorsListSelectionChanged();
    void onSensorModifyButtonClicked();

private:
    void clearSelection();

    const VexelCfgMetadata& metadata_;
    VexelCfgSensorListWidget* list_;
    VexelCfgSensorEditWidget* editor_;
    QPushButton* modifyButton_;
    int32_t selectedRow_ = -1;
};

} // namespace vemo::kairon::pilot_deck
