/*
 * Builds the editor window and moves configuration data between a JSON document and the widgets.
 * showConfigDocument parses a document into a RobotConfig and fills the fields from it;
 * readConfigFromForm collects the widgets into a RobotConfig again. Alongside the values,
 * selectedItems_ records which item keys are set: parsing fills it, user edits change it through
 * recordConfigItemEdit, and colourFields turns it into colours and "<default>" texts. formFields()
 * links item keys to widget names. Button and table slots pass straight on to actions_, sensors_
 * and apertures_.
 */
#include "config_tool/plugin/nrvn_config_tool_form.h"

#include "config_tool/document/config_enums.h"
#include "config_tool/document/config_json_files.h"
#include "config_tool/form/config_form_fields.h"
#include "config_tool/form/config_unit_texts.h"
#include "config_tool/plugin/config_tool_plugin.h"
#include "framework/json_meta_type.h"
#include "host_api/widgets/prompt_runner.h"
#include "vexel_cfg_tool/helpers/json_path.h"

#include "ui_nrvn_config_tool_form.h"

#include <QCloseEvent>
#include <QDoubleValidator>
#include <QFile>
#include <QIntValidator>
#include <QListWidgetItem>
#include <QTextStream>

#include <set>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

// Dynamic property in which a widget states its item key. The public filter, the edit record and
// the colouring all find the item through it, so a widget without it takes no part in them.
const char* const configItemProperty = "configItem";
const QString greyText = QStringLiteral("color:#888888");
const QString whiteText = QStringLiteral("color:white");

// The item key a widget carries; empty when it carries none.
std::string configItemOf(const QObject& object)
{
    const QVariant key = object.property(configItemProperty);
    return key.type() == QVariant::String ? key.toString().toStdString() : std::string();
}

void fillCombo(QComboBox& combo, bool withDefault, std::initializer_list<int> values,
               QString (*displayName)(int))
{
    combo.clear();
    // The -1 is what onComboBoxChanged recognises as unset, so no real value may be -1. The row
    // goes in first because colourFields selects row 0 for an unset item.
    if (withDefault)
        combo.addItem(NrvnConfigToolForm::tr("<default>"), -1);
    for (const int value : values)
        combo.addItem(displayName(value), value);
    combo.setCurrentIndex(0);
}

} // namespace

// sensors_ and apertures_ receive *ui_ before setupUi has created a widget, so their constructors
// may keep the reference but not reach through it. ui_ and selectedItems_ have to stay declared
// ahead of them in the class.
NrvnConfigToolForm::NrvnConfigToolForm(boost::shared_ptr<ConfigToolPlugin> plugin, QWidget* parent)
    : QMainWindow(parent),
      plugin_(std::move(plugin)),
      ui_(std::make_unique<Ui::NrvnConfigToolForm>()),
      sensors_(*ui_, *this, selectedItems_, [this](const char* key) { return mayShowListButtons(key); }),
      apertures_(*ui_, selectedItems_, [this](const char* key) { return mayShowListButtons(key); }),
      actions_(*this, plugin_)
{
    loadStyleSheet();
    // Needed before initFormWidgets, whose public filter reads the list.
    loadPublicConfig();
    ui_->setupUi(this);
    initFormWidgets();
    // A null document brings the form up in its default state, with no parse report.
    showConfigDocument(Json::Value(), true);
    // Switched on last: showConfigDocument puts back the value it found, which is still false
    // during construction.
    editTracking_ = true;
    // Qt can carry a Json::Value through a queued signal only when the type is registered, and
    // onGetRobotConfigCompleted takes one.
    plugin::registerJsonMetaType();
}

NrvnConfigToolForm::~NrvnConfigToolForm()
{
    // A destructor body runs before the members are destroyed, so the call is made while the
    // widgets, the lists and plugin_ still exist.
    actions_.stopWorkers();
}

void NrvnConfigToolForm::loadStyleSheet()
{
    QFile file(QStringLiteral(":/PilotdeckConfigToolPlugin/res/ConfigToolForm.qss"));
    // A sheet that cannot be opened is passed over without a message; the form then keeps the
    // style it inherits.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QTextStream(&file).readAll());
}

void NrvnConfigToolForm::loadPublicConfig()
{
    const QString path = QStringLiteral(":/PilotdeckConfigToolPlugin/res/PublicConfig.json");
    QString error;
    if (!loadJsonFile(error, publicConfig_, path)) {
        // Replaces whatever the failed load may have left, so later lookups meet an empty object.
        publicConfig_ = Json::Value(Json::objectValue);
        // Missing only from a broken build: the list is compiled into the tool.
        showWarningMessage(nullptr, tr("Warning"),
                           tr("Failed to load config file") + QLatin1Char('\n') +
                               tr("The tool's built-in list of public items cannot be read; no item counts as "
                                  "public."),
                           fileFailureDetails(path, error.trimmed()));
    }
}

void NrvnConfigToolForm::setPublicConfig(const Json::Value& items)
{
    publicConfig_ = items;
    // The filter sets each keyed widget visible or hidden, so an item that has just become public
    // appears again. With the facade present the list is only stored, as nothing is hidden by it.
    if (internalFacadeAbsent_)
        applyPublicFilter();
}

void NrvnConfigToolForm::initFormWidgets()
{
    // Decided once per window: a facade that comes or goes later does not change the mode of an
    // open form.
    internalFacadeAbsent_ = !plugin_->getConfigInternalFacade();
    // removeTab takes the page off the tab bar without deleting it, so the pointers in ui_ to its
    // widgets stay valid.
    if (internalFacadeAbsent_)
        ui_->topMenuTabWidget->removeTab(ui_->topMenuTabWidget->indexOf(ui_->tabTopMenu_Internal));
    initConfigPageMenu();
    setUpTables();
    fillCombos();
    addValidators();
    if (internalFacadeAbsent_)
        applyPublicFilter();
}

void NrvnConfigToolForm::initConfigPageMenu()
{
    // The first string is the untranslated title, marked here and translated by tr(name) below.
    // The second has to equal the objectName of a page in stkAllCfgPages, because the click
    // handler finds the page by that name.
    const std::pair<const char*, const char*> pages[] = {
        {QT_TR_NOOP("Robot"), "cfgpageRobot"},         {QT_TR_NOOP("Sensors"), "cfgpageSensors"},
        {QT_TR_NOOP("LIDAR"), "cfgpageLIDAR"},         {QT_TR_NOOP("Motion Plan"), "cfgpageMotionPlan"},
        {QT_TR_NOOP("Feature"), "cfgpageFeature"},     {QT_TR_NOOP("Docking"), "cfgpageDocking"},
    };
    for (const auto& [name, page] : pages)
        addConfigPageTab(QString::fromLatin1(name), tr(name), QString::fromLatin1(page));
    // Page and button are set directly, without a click, so the first entry above has to belong to
    // page 0 of the stack.
    ui_->stkAllCfgPages->setCurrentIndex(0);
    if (!pageMenu_.empty())
        pageMenu_.front().button->setChecked(true);
}

void NrvnConfigToolForm::addConfigPageTab(const QString& name, const QString& title, const QString& pageObjectName)
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(title);
    button->setCheckable(true);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(12);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("text-align: left;"));
    // Measured after the font is set, since bold 12 point text needs more room. The row takes the
    // same size as the button: a hint 30 pixels high makes both 50.
    QSize size = button->sizeHint();
    size.setHeight(size.height() + 20);
    button->setMinimumSize(size);
    layout->addWidget(button);
    auto* item = new QListWidgetItem(ui_->lstAllCfgPages);
    item->setSizeHint(size);
    // The list takes ownership of row, and with it the button, so the raw pointer kept in
    // pageMenu_ is valid as long as the list keeps the item.
    ui_->lstAllCfgPages->setItemWidget(item, row);
    connect(button, &QPushButton::clicked, this, &NrvnConfigToolForm::onConfigMenuTabButtonClicked,
            Qt::QueuedConnection);
    pageMenu_.push_back({name, title, pageObjectName, button});
}

void NrvnConfigToolForm::onConfigMenuTabButtonClicked()
{
    auto* sender = qobject_cast<QPushButton*>(this->sender());
    if (!sender)
        return;
    // The click has already toggled the button. It is unchecked first and checked again only when
    // its page is found, so an entry without a page never looks selected.
    sender->setChecked(false);
    const auto record = std::find_if(pageMenu_.begin(), pageMenu_.end(),
                                     [sender](const PageMenuRecord& entry) { return entry.button == sender; });
    if (record == pageMenu_.end())
        return;
    for (int index = 0; index < ui_->stkAllCfgPages->count(); ++index) {
        QWidget* page = ui_->stkAllCfgPages->widget(index);
        if (page->objectName() != record->pageObjectName)
            continue;
        ui_->stkAllCfgPages->setCurrentIndex(index);
        // The buttons form no exclusive group; clearing all of them before checking one keeps a
        // single entry marked.
        for (const PageMenuRecord& entry : pageMenu_)
            entry.button->setChecked(false);
        record->button->setChecked(true);
        return;
    }
}

void NrvnConfigToolForm::setUpTables()
{
    for (QTableWidget* table : {ui_->tableSensorsList, ui_->tableLidarAperturesList}) {
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->verticalHeader()->hide();
    }
    QTableWidget& sensors = *ui_->tableSensorsList;
    sensors.setColumnCount(10);
    sensors.setHorizontalHeaderLabels({tr("Id"), tr("Type"), tr("X (m)"), tr("Y (m)"), tr("Z (m)"), tr("Yaw (deg)"),
                                       tr("Pitch (deg)"), tr("Max Distance (m)"), tr("Min Distance (m)"),
                                       QStringLiteral("Hidden")});
    sensors.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sensors.horizontalHeader()->setStretchLastSection(true);
    // No rows yet: each column as wide as its title ("Max Distance (m)" needs more than the default).
    sensors.resizeColumnsToContents();
    // Has to follow the resize, which would otherwise replace the 64 with the width of the short
    // title "Id".
    sensors.setColumnWidth(0, 64);
    sensors.setColumnHidden(9, true);
    // Typing into a cell would change its text but not the number that setNumberItem and
    // setAngleItem keep under Qt::UserRole.
    sensors.setEditTriggers(QAbstractItemView::NoEditTriggers);

    QTableWidget& apertures = *ui_->tableLidarAperturesList;
    apertures.setColumnCount(2);
    apertures.setHorizontalHeaderLabels({tr("Start"), tr("Size")});
    apertures.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void NrvnConfigToolForm::fillCombos()
{
    // No "<default>" row here: this combo is not among those colourFields resets to row 0. The two
    // below are, and need one.
    fillCombo(*ui_->cmbxSensorType, false,
              {sensorTypeBumper, sensorTypeCliff, sensorTypeSonar, sensorTypeDepthCamera, sensorTypeWallSensor,
               sensorTypeMagneticTapeDetector},
              sensorTypeDisplayName);
    fillCombo(*ui_->cmbxDockingMethod, true, {dockingMethodLaserPattern, dockingMethodIrTower2p},
              dockingMethodDisplayName);
    fillCombo(*ui_->cmbxDrivingModel, true, {drivingModelDifferential, drivingModelHolonomic},
              drivingModelDisplayName);
}

// Typed junk would otherwise be read as a silent 0 and sent to the robot.
void NrvnConfigToolForm::addValidators()
{
    // QString::toInt and toDouble read the C locale without group separators.
    QLocale locale = QLocale::c();
    // Without this option "1,000" could pass the validator, and toInt would then turn it into 0.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    for (const FormField& field : formFields()) {
        if (field.kind != FormFieldKind::integer && field.kind != FormFieldKind::real)
            continue;
        // Each integer or real entry of formFields() must name a QLineEdit of the Designer form;
        // the pointer is used without a test.
        auto* edit = findChild<QLineEdit*>(QString::fromLatin1(field.widget));
        // The edit is the validator's parent and deletes it. The casts give both branches one
        // common type.
        QValidator* validator = field.kind == FormFieldKind::integer
                                    ? static_cast<QValidator*>(new QIntValidator(edit))
                                    : static_cast<QValidator*>(new QDoubleValidator(edit));
        validator->setLocale(locale);
        edit->setValidator(validator);
    }
}

void NrvnConfigToolForm::applyPublicFilter()
{
    // Goes through the whole widget tree, so a label and a field with the same key are switched
    // together. Widgets without a key are left as they are.
    for (QWidget* widget : findChildren<QWidget*>()) {
        const std::string key = configItemOf(*widget);
        if (!key.empty())
            widget->setVisible(isPublicItem(key, publicConfig_));
    }
}

bool NrvnConfigToolForm::mayShowListButtons(const char* key) const
{
    // The lists reach this through the lambdas from the constructor, which ask again on each call,
    // so a list replaced by setPublicConfig counts from then on.
    return !internalFacadeAbsent_ || isPublicItem(key, publicConfig_);
}

void NrvnConfigToolForm::closeEvent(QCloseEvent* event)
{
    emit plugin_->signalAgent().signalAfterConfigToolFormClose();
    QMainWindow::closeEvent(event);
}

// ---- action buttons ------------------------------------------------------

bool NrvnConfigToolForm::checkConfig(QString& error, const Json::Value& document) const
{
    // A document with no sensor array passes, since there are no ids to clash.
    const Json::Value* sensors = jsonValueAtPath(document, "base.sensors");
    if (!sensors || !sensors->isArray())
        return true;
    std::set<int> seen;
    for (const Json::Value& sensor : *sensors) {
        // Ids beyond 32 bits are no sensor id of this check.
        if (!sensor.isObject() || !sensor["id"].isInt())
            continue;
        const int id = sensor["id"].asInt();
        // insert reports false for an id already in the set: ids 1, 2, 1 fail at the third sensor,
        // and the error names id 1.
        if (!seen.insert(id).second) {
            error = tr("sensor id %1 duplicated").arg(id);
            return false;
        }
    }
    return true;
}

void NrvnConfigToolForm::onGetBinaryConfigButtonClicked()
{
    actions_.showBinaryConfig();
}
void NrvnConfigToolForm::onGetRobotConfigButtonClicked()
{
    // The form adds only the connection: the callback is handed the worker and ties its result to
    // onGetRobotConfigCompleted.
    actions_.startRetrieval([this](NrvnGetRobotConfigTaskWorker& worker) {
        connect(&worker, &NrvnGetRobotConfigTaskWorker::taskComplete, this,
                &NrvnConfigToolForm::onGetRobotConfigCompleted);
    });
}
void NrvnConfigToolForm::onGetRobotConfigCompleted(const Json::Value& jsnCfg)
{
    // The retrieved document replaces the whole content, edits included, and nodes that fail to
    // parse are reported.
    showConfigDocument(jsnCfg, false);
}
void NrvnConfigToolForm::onUpdateRobotConfigButtonClicked()
{
    actions_.updateRobotConfig();
}
void NrvnConfigToolForm::onBtnShowAllConfigClicked()
{
    actions_.showAllConfig();
}
void NrvnConfigToolForm::onLoadFileButtonClicked()
{
    actions_.loadFile();
}
void NrvnConfigToolForm::onSaveFileButtonClicked()
{
    actions_.saveFile();
}
void NrvnConfigToolForm::onExportConfigButtonClicked()
{
    actions_.exportCSource();
}

// ---- list editors --------------------------------------------------------

void NrvnConfigToolForm::onSensorAddButtonClicked()
{
    sensors_.add();
}
void NrvnConfigToolForm::onSensorModifyButtonClicked()
{
    sensors_.modify();
}
void NrvnConfigToolForm::onSensorDeleteButtonClicked()
{
    sensors_.remove();
}
void NrvnConfigToolForm::onSensorsListSelectionChanged()
{
    sensors_.selectionChanged();
}
void NrvnConfigToolForm::onLidarApertureAddButtonClicked()
{
    apertures_.add();
}
void NrvnConfigToolForm::onLidarApertureModifyButtonClicked()
{
    apertures_.modify();
}
void NrvnConfigToolForm::onLidarApertureDeleteButtonClicked()
{
    apertures_.remove();
}
void NrvnConfigToolForm::onLidarAperturesListSelectionChanged()
{
    apertures_.selectionChanged();
}

// ---- live displays -------------------------------------------------------

void NrvnConfigToolForm::onInputManufactureIdChanged(const QString& strVal)
{
    ui_->lblHexOfManufactureId->setText(hexText(strVal.toInt()));
}
void NrvnConfigToolForm::onInputModelIdChanged(const QString& strVal)
{
    ui_->lblHexOfModeId->setText(hexText(strVal.toInt()));
}
void NrvnConfigToolForm::onInputKaironCorePoseYawChanged(const QString& strVal)
{
    // The core yaw is a float field.
    ui_->lblDegOfKaironCoreYaw->setText(degreeText(strVal.toFloat()));
}
void NrvnConfigToolForm::onInputRobotDiameterChanged(const QString& strVal)
{
    ui_->lblCmOfRobotDiameter->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputRobotWheelSpanChanged(const QString& strVal)
{
    ui_->lblCmOfRobotWheelSpan->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputLidarInstallationPoseXChanged(const QString& strVal)
{
    ui_->lblCmOfLidarInstallationPoseX->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputLidarInstallationPoseYChanged(const QString& strVal)
{
    ui_->lblCmOfLidarInstallationPoseY->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputLidarInstallationPoseYawChanged(const QString& strVal)
{
    ui_->lblDegOfLidarInstallationPoseYaw->setText(degreeText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputLidarFilterOutRadiusChanged(const QString& strVal)
{
    ui_->lblCmOfLidarFilterOutRadius->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputLidarHibernateTimeChanged(const QString& strVal)
{
    ui_->lblSecOfLidarHibernateTime->setText(secondsText(strVal.toInt()));
}
void NrvnConfigToolForm::onInputMotionPlanSideMarginChanged(const QString& strVal)
{
    ui_->lblCmOfMotionPlanSideMargin->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputBatteryLevelToGoHomeChanged(double dblVal)
{
    ui_->lblPercentOfBatteryLevelToGoHome->setText(percentText(dblVal));
    // Line edits are recorded by onLineEditTextEdited; this slot receives a number and records the
    // edit itself. It passes false because no number stands for "unset".
    recordConfigItemEdit(false);
}
void NrvnConfigToolForm::onInputBatteryLevelToResumeChanged(double dblVal)
{
    ui_->lblPercentOfBatteryLevelToResume->setText(percentText(dblVal));
    recordConfigItemEdit(false);
}
void NrvnConfigToolForm::onInputDockLandingOffsetChanged(const QString& strVal)
{
    ui_->lblCmOfLandingOffset->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputDockLengthChanged(const QString& strVal)
{
    ui_->lblCmOfDockLength->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputDockCenterLineLengthChanged(const QString& strVal)
{
    ui_->lblCmOfDockCenterLineLength->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputDockDepthChanged(const QString& strVal)
{
    ui_->lblCmOfDockDepth->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputDockInnerLineLengthChanged(const QString& strVal)
{
    ui_->lblCmOfDockInnerLineLength->setText(centimetreText(strVal.toDouble()));
}
void NrvnConfigToolForm::onInputDockSideLineLengthChanged(const QString& strVal)
{
    ui_->lblCmOfDockSideLineLength->setText(centimetreText(strVal.toDouble()));
}

// ---- edit record ---------------------------------------------------------

void NrvnConfigToolForm::recordConfigItemEdit(bool unset)
{
    // sender() is the widget whose signal started the calling slot, so this works only when called
    // directly from a slot. Outside a signal it is null and nothing is recorded. Tracking is off
    // while a document is being shown.
    if (!editTracking_ || !qobject_cast<QWidget*>(sender()))
        return;
    const std::string key = configItemOf(*sender());
    if (key.empty())
        return;
    if (unset)
        unsetItem(key);
    else
        selectedItems_.insert(key);
}

// A read document selects some items through an ancestor ("base.kairon_core_pose"):
// the ancestor gives way to its other keyed children, so the cleared one is
// really unset.
void NrvnConfigToolForm::unsetItem(const std::string& key)
{
    selectedItems_.erase(key);
    // Visits the ancestors from the shortest on: for a key "a.b.c" these are "a" and then "a.b".
    for (size_t dot = key.find('.'); dot != std::string::npos; dot = key.find('.', dot + 1)) {
        const std::string ancestor = key.substr(0, dot);
        // erase returns 0 when this ancestor was not selected, and then there is no selection to
        // hand down.
        if (!selectedItems_.erase(ancestor))
            continue;
        // The closing dot keeps ancestor "a" from taking in a key such as "ab.c".
        const std::string prefix = ancestor + ".";
        for (const FormField& field : formFields()) {
            const std::string child = field.key;
            // Leaves out the cleared key and any field that is itself an ancestor of it, which
            // would select it again. With "a" selected and "a.b.c" cleared, "a.d" and "a.b.e" are
            // inserted but "a.b" is not. The dot added to child stops "a.b" from counting as an
            // ancestor of "a.bc.d".
            if (child != key && child.compare(0, prefix.size(), prefix) == 0 &&
                key.compare(0, child.size() + 1, child + ".") != 0)
                selectedItems_.insert(child);
        }
    }
}

void NrvnConfigToolForm::onLineEditTextEdited(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    // An emptied field means back to the default: it turns grey and its key leaves the selection.
    // Any other text selects the key.
    edit->setStyleSheet(text.isEmpty() ? greyText : whiteText);
    recordConfigItemEdit(text.isEmpty());
}

void NrvnConfigToolForm::onCheckboxStateChanged(int)
{
    // Both states of a check box are real values, so clearing one also selects the item rather
    // than unsetting it.
    recordConfigItemEdit(false);
}

void NrvnConfigToolForm::onComboBoxChanged(int index)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!combo)
        return;
    // The row's data decides, not its position, so this holds for combos with and without a
    // "<default>" row.
    const bool isDefault = combo->itemData(index).toInt() == -1;
    combo->setStyleSheet(isDefault ? greyText : whiteText);
    recordConfigItemEdit(isDefault);
}

void NrvnConfigToolForm::onSpinBoxValueChanged(double)
{
    recordConfigItemEdit(false);
}

void NrvnConfigToolForm::onEditSensorTypeChanged(int)
{
    // The five label and field pairs below are shown for a depth camera only. The type is read
    // from the row's data, so the order of the rows does not matter.
    const bool visible = ui_->cmbxSensorType->currentData().toInt() == sensorTypeDepthCamera;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui_->lblSensorEnableUseFilter, ui_->chkbxSensorEnableUseFilter, ui_->lblSensorEnableMorphologyFilter,
             ui_->chkbxSensorEnableMorphologyFilter, ui_->lblSensorInversion, ui_->chkbxSensorInversion,
             ui_->lblSensorMinFilterHeight, ui_->lnedtSensorMinFilterHeight, ui_->lblSensorMaxFilterHeight,
             ui_->lnedtSensorMaxFilterHeight})
        widget->setVisible(visible);
}

// ---- document <-> widgets ------------------------------------------------

void NrvnConfigToolForm::readConfigFromForm(RobotConfig& out)
{
    out.resetToDefaults();
    for (const FormField& field : formFields()) {
        // Entries without a read function are skipped and keep the default from the reset. Fields
        // are read whether or not their item is selected; selectedItems() tells a caller which
        // ones are set.
        if (field.read)
            field.read(*findChild<QWidget*>(QString::fromLatin1(field.widget)), out);
    }
    // Sensors and apertures are lists kept in tables, so they are read apart from the single
    // fields.
    readSensorsFromTable(out.sensors);
    readAperturesFromTable(out.lidar_apertures);
}

void NrvnConfigToolForm::showConfigDocument(const Json::Value& document, bool quiet)
{
    // Filling the widgets is no edit: it must not select what it sets.
    const bool tracking = std::exchange(editTracking_, false);
    resetSensorEditor();
    resetApertureEditor();
    lastShownDocument_ = document;
    RobotConfig config;
    // Emptied before fromJson receives it, or keys of the previous document would still count as
    // set in this one.
    selectedItems_.clear();
    const ConfigParseReport report = config.fromJson(document, selectedItems_);
    if (!quiet)
        showParseReport(report);
    for (const FormField& field : formFields()) {
        if (field.show)
            field.show(*findChild<QWidget*>(QString::fromLatin1(field.widget)), config);
    }
    showSensors(config.sensors);
    showApertures(config.lidar_apertures);
    // Comes after the fill because it overwrites the text of unset fields with "<default>"; the
    // other way round, the fields' show functions could replace that text.
    colourFields();
    editTracking_ = tracking;
}

void NrvnConfigToolForm::colourFields()
{
    for (QComboBox* combo : {ui_->cmbxDrivingModel, ui_->cmbxDockingMethod}) {
        if (isItemInSet(configItemOf(*combo), selectedItems_)) {
            combo->setStyleSheet(whiteText);
        } else {
            // Row 0 is the "<default>" row from fillCombo. If the change of row triggers
            // onComboBoxChanged, nothing is recorded, as showConfigDocument has tracking off.
            combo->setCurrentIndex(0);
            combo->setStyleSheet(greyText);
        }
    }
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        const std::string key = configItemOf(*edit);
        // findChildren also returns the line edits inside spin boxes; those and others without a
        // key are left alone.
        if (key.empty())
            continue;
        if (isItemInSet(key, selectedItems_)) {
            edit->setStyleSheet(whiteText);
        } else {
            edit->setStyleSheet(greyText);
            // setText does not emit textEdited and is not held back by a validator, so the word
            // can stand in a number field and does not count as typing.
            edit->setText(tr("<default>"));
        }
    }
}

void NrvnConfigToolForm::showParseReport(const ConfigParseReport& report)
{
    if (!report.hasProblems)
        return;
    QStringList keys;
    for (const KeyParseResult& result : report.results) {
        // Lists only keys that were present but could not be parsed; an absent key is not named.
        if (result.found && !result.ok)
            keys << QString::fromStdString(result.key);
    }
    showWarningMessage(this, tr("parsing from JSON"),
                       tr("There may be some problem(s) in the following node(s) when parsing from JSON object:\n%1.")
                           .arg(keys.join(QStringLiteral(", "))));
}

// ---- helpers -------------------------------------------------------------

void NrvnConfigToolForm::setNumberItem(QTableWidgetItem& item, double value, double factor)
{
    // With value 0.25 and factor 100 the text is made from 25 while the item keeps 0.25, so code
    // reading the item back need not parse or unscale the text.
    item.setText(numberText(value * factor));
    item.setData(Qt::UserRole, value);
}

void NrvnConfigToolForm::setNumberItem(QTableWidgetItem& item, float value, double factor)
{
    // The product is a double; narrowing it again avoids showing the digits that widening adds, as
    // when 0.1f becomes 0.10000000149.
    item.setText(numberText(static_cast<float>(value * factor)));
    item.setData(Qt::UserRole, static_cast<double>(value));
}

void NrvnConfigToolForm::setAngleItem(QTableWidgetItem& item, double radians)
{
    // Text and data differ in unit: 3.14159 radians shows as about 180 degrees, while the item
    // keeps the radians.
    item.setText(degreeText(radians));
    item.setData(Qt::UserRole, radians);
}

void NrvnConfigToolForm::selectComboItemByValue(QComboBox& combo, int value)
{
    for (int row = 0; row < combo.count(); ++row) {
        // Compares the value stored with the row, because a "<default>" row shifts the positions
        // by one. The first match wins.
        if (combo.itemData(row).toInt() == value) {
            combo.setCurrentIndex(row);
            return;
        }
    }
    combo.setCurrentIndex(-1);
}

QString NrvnConfigToolForm::sensorTypeText(int type)
{
    // An empty sensorTypeName marks an unknown type, so the display name is asked for known types
    // only.
    return sensorTypeName(type).empty() ? QString() : sensorTypeDisplayName(type);
}

} // namespace vemo::kairon::pilot_deck
