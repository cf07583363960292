// The robot configuration editor window: six pages of fields (Robot, Sensors,
// LIDAR, Motion Plan, Feature, Docking) under a strip of action buttons. The
// widget tree is the Designer form nrvn_config_tool_form.ui; this class adds
// the page menu, the combo rows, the table columns, the hint labels, the
// set-or-default colouring and the record of which items the form holds.
// Public mode (no configuration facade) hides the non-public items and the
// "Internal" tab: a display and file filter, not access control. Closing the
// window hands it back to the plug-in, which deletes it once the close event
// is over. A top-level window; GUI thread.
#pragma once

#include "config_tool/document/robot_config.h"
#include "config_tool/form/config_aperture_list.h"
#include "config_tool/form/config_sensor_list.h"
#include "config_tool/plugin/config_form_actions.h"
#include "config_tool/worker/nrvn_get_robot_config_task_worker.h"

#include <QMainWindow>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <json/json.h>

#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidgetItem;

namespace Ui {
class NrvnConfigToolForm;
}

namespace vemo::kairon::pilot_deck {

class ConfigToolPlugin;

class NrvnConfigToolForm : public QMainWindow {
    Q_OBJECT

public:
    explicit NrvnConfigToolForm(boost::shared_ptr<ConfigToolPlugin> plugin, QWidget* parent = nullptr);
    ~NrvnConfigToolForm() override;

    // Resets out, then fills it from the widgets.
    void readConfigFromForm(RobotConfig& out);
    // Replaces the content and the selected items; quiet: no parse report.
    void showConfigDocument(const Json::Value& document, bool quiet);

    const ConfigItemSet& selectedItems() const { return selectedItems_; }
    bool isPublicMode() const { return internalFacadeAbsent_; }
    // The items public mode shows and writes.
    const Json::Value& publicConfig() const { return publicConfig_; }
    // Replaces the shipped public items; public mode filters the widgets again.
    void setPublicConfig(const Json::Value& items);
    // What the last shown document held; Update keeps what the form cannot show.
    const Json::Value& lastShownDocument() const { return lastShownDocument_; }

    // The text shows value times factor; the item keeps the value unscaled.
    static void setNumberItem(QTableWidgetItem& item, double value, double factor);
    // A float field: its float digits, the value kept as a double.
    static void setNumberItem(QTableWidgetItem& item, float value, double factor);
    static void setAngleItem(QTableWidgetItem& item, double radians);
    // No matching row: no current row.
    static void selectComboItemByValue(QComboBox& combo, int value);
    // "" for a value outside the sensor types.
    static QString sensorTypeText(int type);
    bool isSensorIdListed(int id) const { return sensors_.isIdListed(id); }
    void showApertures(const std::vector<ApertureRange>& apertures) { apertures_.show(apertures); }
    void showSensors(const std::vector<SensorConfig>& sensors) { sensors_.show(sensors); }
    void readSensorsFromTable(std::vector<SensorConfig>& out) const { sensors_.read(out); }
    void readAperturesFromTable(std::vector<ApertureRange>& out) const { apertures_.read(out); }
    void resetSensorEditor() { sensors_.resetEditor(); }
    void resetApertureEditor() { apertures_.resetEditor(); }
    QVariant buildSensorDetail(int type) const { return sensors_.buildDetail(type); }
    void showParseReport(const ConfigParseReport& report);
    // The sensor-id check: false, with error set, at the first id seen twice.
    bool checkConfig(QString& error, const Json::Value& document) const;
    // For the retrieval workers started after the call.
    void setRobotConfigTiming(const GetRobotConfigTiming& timing) { actions_.setRetrievalTiming(timing); }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onGetRobotConfigCompleted(const Json::Value& jsnCfg);
    void onConfigMenuTabButtonClicked();
    void onGetBinaryConfigButtonClicked();
    void onGetRobotConfigButtonClicked();
    void onUpdateRobotConfigButtonClicked();
    void onBtnShowAllConfigClicked();
    void onLoadFileButtonClicked();
    void onSaveFileButtonClicked();
    void onExportConfigButtonClicked();

    void onSensorAddButtonClicked();
    void onSensorModifyButtonClicked();
    void onSensorDeleteButtonClicked();
    void onSensorsListSelectionChanged();
    void onLidarApertureAddButtonClicked();
    void onLidarApertureModifyButtonClicked();
    void onLidarApertureDeleteButtonClicked();
    void onLidarAperturesListSelectionChanged();

    void onInputManufactureIdChanged(const QString& strVal);
    void onInputModelIdChanged(const QString& strVal);
    void onInputKaironCorePoseYawChanged(const QString& strVal);
    void onInputRobotDiameterChanged(const QString& strVal);
    void onInputRobotWheelSpanChanged(const QString& strVal);
    void onInputLidarInstallationPoseXChanged(const QString& strVal);
    void onInputLidarInstallationPoseYChanged(const QString& strVal);
    void onInputLidarInstallationPoseYawChanged(const QString& strVal);
    void onInputLidarFilterOutRadiusChanged(const QString& strVal);
    void onInputLidarHibernateTimeChanged(const QString& strVal);
    void onInputMotionPlanSideMarginChanged(const QString& strVal);
    void onInputBatteryLevelToGoHomeChanged(double dblVal);
    void onInputBatteryLevelToResumeChanged(double dblVal);
    void onInputDockLandingOffsetChanged(const QString& strVal);
    void onInputDockLengthChanged(const QString& strVal);
    void onInputDockCenterLineLengthChanged(const QString& strVal);
    void onInputDockDepthChanged(const QString& strVal);
    void onInputDockInnerLineLengthChanged(const QString& strVal);
    void onInputDockSideLineLengthChanged(const QString& strVal);

    void onLineEditTextEdited(const QString& text);
    void onCheckboxStateChanged(int val);
    void onComboBoxChanged(int index);
    void onSpinBoxValueChanged(double dbVal);
    void onEditSensorTypeChanged(int index);

private:
    struct PageMenuRecord {
        QString name;
        QString title;
        QString pageObjectName;
        QPushButton* button;
    };

    void loadStyleSheet();
    void loadPublicConfig();
    void initFormWidgets();
    void initConfigPageMenu();
    void addConfigPageTab(const QString& name, const QString& title, const QString& pageObjectName);
    void setUpTables();
    void fillCombos();
    void addValidators();
    void applyPublicFilter();
    void recordConfigItemEdit(bool unset);
    void unsetItem(const std::string& key);
    void colourFields();
    // Whether the list editors' buttons may be switched for this item.
    bool mayShowListButtons(const char* key) const;

    const boost::shared_ptr<ConfigToolPlugin> plugin_;
    std::unique_ptr<Ui::NrvnConfigToolForm> ui_;
    std::vector<PageMenuRecord> pageMenu_;
    bool internalFacadeAbsent_ = true;
    Json::Value publicConfig_;
    ConfigItemSet selectedItems_;
    bool editTracking_ = false;
    Json::Value lastShownDocument_;
    ConfigSensorList sensors_;
    ConfigApertureList apertures_;
    ConfigFormActions actions_;
};

} // namespace vemo::kairon::pilot_deck
