// The LIDAR page of the advanced form: the lidar's installation pose and two
// common settings as configuration widgets, and the aperture table (radians
// stored, degrees shown) with its editing panel. Kairon document only. An
// aperture value the page could not read is written back as it was loaded
// while the table is not edited. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/vexel_cfg_page_widget.h"

#include <boost/optional.hpp>

#include <cstdint>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vemo::kairon::pilot_deck {

class VexelCfgLidarStkPageWidget : public VexelCfgPageWidget {
    Q_OBJECT

public:
    explicit VexelCfgLidarStkPageWidget(QWidget* parent);

    // False when the child widgets or "lidar.aperture" could not be read.
    bool loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper* helper) override;
    bool saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper* helper) override;

    QTableWidget& apertureTable() const { return *table_; }
    QLineEdit& startEdit() const { return *startEdit_; }
    QLineEdit& sizeEdit() const { return *sizeEdit_; }
    QPushButton& addButton() const { return *addButton_; }
    QPushButton& modifyButton() const { return *modifyButton_; }
    QPushButton& deleteButton() const { return *deleteButton_; }
    int32_t selectedApertureRow() const { return selectedRow_; }

private slots:
    void onLidarApertureAddButtonClicked();
    void onLidarApertureModifyButtonClicked();
    void onLidarApertureDeleteButtonClicked();
    void onLidarAperturesListSelectionChanged();

private:
    void resetEditPanel();
    void writeRow(int row, double start, double size);

    QTableWidget* table_;
    QLineEdit* startEdit_;
    QLineEdit* sizeEdit_;
    QPushButton* addButton_;
    QPushButton* modifyButton_;
    QPushButton* deleteButton_;
    int32_t selectedRow_ = -1;
    // The loaded "lidar.aperture" the table could not show in full.
    boost::optional<Json::Value> unreadAperture_;
    bool apertureEdited_ = false;
};

} // namespace vemo::kairon::pilot_deck
