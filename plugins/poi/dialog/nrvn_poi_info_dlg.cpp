/*
 * Builds the form for one POI and carries its values both ways: setEntry() fills the widgets,
 * accept() reads them back into working_, checks the ID and closes the dialog only if it passes.
 * Meanwhile a changed position box writes straight into working_ and asks the plug-in for a
 * preview. initial_ keeps the entry as it was given, and the filled values record what the boxes
 * showed for it; comparing the two at the end lets untouched numbers keep their stored precision.
 * setEntry() therefore has to come before accept().
 */
#include "poi/dialog/nrvn_poi_info_dlg.h"

#include "poi/plugin/poi_plugin.h"
#include "poi/records/poi_id.h"
#include "host_api/widgets/dialog_frame.h"
#include "host_api/widgets/prompt_runner.h"

#include "core/metadata_json.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

namespace {

const char* const defaultType = "<default>";
const int fieldHeight = 22;

// One list for the whole process: a group entered in one dialog is offered by those built later,
// and the list is gone when the process ends. Nothing locks it, so its users must stay on one
// thread.
std::set<std::string>& groups()
{
    static std::set<std::string> list;
    return list;
}

// A missing key and an empty value give the same empty text, so setEntry() asks count() first
// where the difference matters.
QString metadataText(const core::Metadata& metadata, const char* key)
{
    const auto found = metadata.find(key);
    return found == metadata.end() ? QString() : QString::fromStdString(found->second);
}

} // namespace

const std::set<std::string>& NrvnPoiInfoDlg::groupList()
{
    return groups();
}

NrvnPoiInfoDlg::NrvnPoiInfoDlg(boost::shared_ptr<PoiPlugin> plugin, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), plugin_(std::move(plugin))
{
    setWindowTitle(tr("POI Info"));
    resize(428, 319);
    setMinimumSize(320, 220);
    setMaximumSize(640, 530);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    QVBoxLayout* main = addDialogLayouts(*this);
    form_ = new QFormLayout;
    form_->setObjectName("formLayout");
    form_->setHorizontalSpacing(6);
    form_->setVerticalSpacing(6);
    main->addLayout(form_);

    id_ = addLineRow(tr("POI ID"), "lblPoiId", "lnedtPoiId");
    id_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    id_->setMaxLength(127);
    // Locked until setEntry() opens it for a new POI; the ID of an existing one cannot be edited.
    id_->setReadOnly(true);
    displayName_ = addLineRow(tr("Display Name"), "lblDisplayName", "lnedtDisplayName");
    displayName_->setMaxLength(1024);

    type_ = new QComboBox(this);
    type_->setObjectName("cmbBoxType");
    // Editable, so that setCurrentText() can also show types missing from the list, such as TAG
    // and QUEUE.
    type_->setEditable(true);
    type_->setMinimumHeight(fieldHeight);
    // The chosen type is stored as written: the robots' type names are no texts to translate.
    type_->addItems({tr(defaultType), "ROOM", "REFILL", "RECEPTION", "TABLE", "PARKING", "RECYCLE", "DISINFECT",
                     "PATROL"});
    auto* typeLabel = new QLabel(tr("Type(Optional)"), this);
    typeLabel->setObjectName("lblType");
    form_->addRow(typeLabel, type_);

    group_ = new QComboBox(this);
    group_->setObjectName("cmbBoxGroup");
    group_->setEditable(true);
    group_->setMinimumHeight(fieldHeight);
    for (const std::string& name : groups()) group_->addItem(QString::fromStdString(name));
    auto* groupLabel = new QLabel(tr("Group(Optional)"), this);
    groupLabel->setObjectName("lblGroup");
    form_->addRow(groupLabel, group_);

    deviceSn_ = addLineRow(tr("Device SN"), "lblDeviceSN", "lnedtDeviceSN");
    attached_ = addLineRow(tr("Attached POI"), "attachedPOILabel", "attachedPOILineEdit");
    attached_->setMinimumHeight(0);
    cargoId_ = addLineRow(tr("Cargo ID"), "lblTagIndex", "lnedtCargoID");

    sequence_ = new QSpinBox(this);
    sequence_->setObjectName("spinBoxSequence");
    sequence_->setRange(1, 99);
    sequence_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* sequenceLabel = new QLabel(tr("Sequence"), this);
    sequenceLabel->setObjectName("sequenceLabel");
    form_->addRow(sequenceLabel, sequence_);

    x_ = addPositionRow(tr("Position X"), "lblPosX", "dspinboxPosX");
    y_ = addPositionRow(tr("Position Y"), "lblPosY", "dspinboxPosY");
    yaw_ = addPositionRow(tr("Position Yaw\n(-3.14, 3.14)"), "lblPosY_2", "dspinboxPosYaw");

    main->addItem(new QSpacerItem(405, 13, QSizePolicy::Minimum, QSizePolicy::Expanding));
    const DialogButtons buttons = addDialogButtonRow(*this, *main);
    connect(buttons.ok, &QPushButton::clicked, this, &NrvnPoiInfoDlg::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &NrvnPoiInfoDlg::reject);

    // The signal can be overloaded for number and text; the cast picks the one that carries the
    // double.
    const auto valueChanged = static_cast<void (QDoubleSpinBox::*)(double)>(&QDoubleSpinBox::valueChanged);
    connect(x_, valueChanged, this, &NrvnPoiInfoDlg::onDspbxPositionXValueChanged);
    connect(y_, valueChanged, this, &NrvnPoiInfoDlg::onDspbxPositionYValueChanged);
    connect(yaw_, valueChanged, this, &NrvnPoiInfoDlg::onDspbxPositionYawValueChanged);
}

NrvnPoiInfoDlg::~NrvnPoiInfoDlg() = default;

// The dialog is the Qt parent of both widgets and deletes them, so the returned pointer must not
// be deleted by the caller.
QLineEdit* NrvnPoiInfoDlg::addLineRow(const QString& label, const char* labelName, const char* fieldName)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(fieldName);
    field->setMinimumHeight(fieldHeight);
    auto* text = new QLabel(label, this);
    text->setObjectName(labelName);
    form_->addRow(text, field);
    return field;
}

QDoubleSpinBox* NrvnPoiInfoDlg::addPositionRow(const QString& label, const char* labelName, const char* fieldName)
{
    auto* field = new QDoubleSpinBox(this);
    field->setObjectName(fieldName);
    field->setMinimumHeight(fieldHeight);
    // This range stays for the yaw, while setPositionRange() replaces it for X and Y. With two
    // decimals, a stored 1.2345 is shown as 1.23.
    field->setRange(-8, 8);
    field->setSingleStep(0.1);
    field->setDecimals(2);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* text = new QLabel(label, this);
    text->setObjectName(labelName);
    form_->addRow(text, field);
    return field;
}

void NrvnPoiInfoDlg::setRowShown(QWidget* field, bool shown)
{
    field->setVisible(shown);
    // The form keeps the label as a separate widget, which would stay visible beside an empty
    // place if only the field were hidden.
    if (QWidget* label = form_->labelForField(field)) label->setVisible(shown);
}

// A rectangle at (-10, -5) of 20 by 10 lets X run from -10 to 10 and Y from -5 to 5. Call it
// before setEntry(), or a stored X of 9 is clamped to the starting limit of 8 on filling. Qt moves
// a value outside the new range to its edge, and as filling_ is not set here, that counts as a
// change and asks for a preview.
void NrvnPoiInfoDlg::setPositionRange(const QRectF& range)
{
    const float left = static_cast<float>(range.x());
    const float top = static_cast<float>(range.y());
    x_->setRange(left, left + static_cast<float>(range.width()));
    y_->setRange(top, top + static_cast<float>(range.height()));
}

void NrvnPoiInfoDlg::setEntry(bool isNewPoi, const core::PoseEntry& entry)
{
    isNewPoi_ = isNewPoi;
    working_ = initial_ = entry;
    // setValue() emits valueChanged. Without this flag, filling the boxes would write the rounded
    // values into working_ and ask for previews of a half-filled form.
    filling_ = true;
    const core::Metadata& metadata = entry.metadata;
    id_->setText(QString::fromStdString(entry.name));
    id_->setReadOnly(!isNewPoi);
    if (metadata.count("display_name") > 0) displayName_->setText(metadataText(metadata, "display_name"));
    // An entry without a type shows the placeholder; if it is left alone, updateEntryFromWidgets()
    // recognises it and stores no type.
    const QString type = metadata.count("type") > 0 ? metadataText(metadata, "type") : QString(defaultType);
    type_->setCurrentText(type);
    if (metadata.count("group") > 0) group_->setCurrentText(metadataText(metadata, "group"));
    x_->setValue(entry.pose.x);
    y_->setValue(entry.pose.y);
    yaw_->setValue(entry.pose.yaw);
    // Read back from the box, not taken from the entry: a stored 1.2345 shows as 1.23, and
    // comparing with 1.2345 would make an untouched box look edited.
    filledX_ = x_->value();
    filledY_ = y_->value();
    filledYaw_ = yaw_->value();

    // Decided from the stored type and not recomputed when the type text changes. Tags and queues
    // have their type box disabled, so their type and the rows shown for it stay in step.
    kind_ = type == "TAG" ? Kind::tag : type == "QUEUE" ? Kind::queue : Kind::other;
    type_->setEnabled(kind_ == Kind::other);
    setRowShown(deviceSn_, kind_ == Kind::tag);
    setRowShown(cargoId_, kind_ == Kind::tag);
    setRowShown(sequence_, kind_ == Kind::queue);
    setRowShown(attached_, kind_ == Kind::queue);
    if (kind_ == Kind::tag) {
        if (metadata.count("cargo_id") > 0) cargoId_->setText(metadataText(metadata, "cargo_id"));
        if (metadata.count("station_id") > 0) deviceSn_->setText(metadataText(metadata, "station_id"));
    }
    if (kind_ == Kind::queue) {
        int32_t sequence = 0;
        if (core::tryGetInt(metadata, "sequence", sequence)) sequence_->setValue(sequence);
        if (metadata.count("attached_id") > 0) attached_->setText(metadataText(metadata, "attached_id"));
    }
    // Also what the box really holds: a stored 120 is shown as 99, so 99 is remembered here. If no
    // number could be read, it is the value the box already had.
    filledSequence_ = sequence_->value();
    filling_ = false;
}

bool NrvnPoiInfoDlg::edited(const QDoubleSpinBox& box, double filled)
{
    // Exact comparison works because both numbers come from the same box. A value changed and then
    // set back counts as untouched.
    return box.value() != filled;
}

void NrvnPoiInfoDlg::updateEntryFromWidgets()
{
    core::Metadata& metadata = working_.metadata;
    working_.name = id_->text().toStdString();
    metadata["display_name"] = displayName_->text().trimmed().toStdString();
    const QString type = type_->currentText();
    if (type == defaultType) {
        metadata.erase("type");
    } else {
        metadata["type"] = type.toStdString();
    }
    // Untouched boxes keep the stored pose: they show it rounded and clamped.
    working_.pose.x = edited(*x_, filledX_) ? x_->value() : initial_.pose.x;
    // A stored 1.2345 shown as 1.23 is saved as 1.2345 if left alone, and as 1.5 once 1.5 is
    // entered. This also undoes the 1.23 that positionChanged() wrote when the box was moved away
    // and back.
    working_.pose.y = edited(*y_, filledY_) ? y_->value() : initial_.pose.y;
    working_.pose.yaw = edited(*yaw_, filledYaw_) ? yaw_->value() : initial_.pose.yaw;
    // Written for tags only, so other POIs do not gain empty station and cargo keys.
    if (kind_ == Kind::tag) {
        metadata["station_id"] = deviceSn_->text().toStdString();
        metadata["cargo_id"] = cargoId_->text().toStdString();
    }
    const std::string group = group_->currentText().trimmed().toStdString();
    if (!group.empty()) {
        // Remembered before the ID is checked, so a refused entry still adds its group to the
        // list.
        groups().insert(group);
        metadata["group"] = group;
    }
    if (kind_ == Kind::queue) {
        // An untouched box keeps a stored sequence the box cannot show (above 99).
        const bool keepStored = sequence_->value() == filledSequence_ && initial_.metadata.count("sequence") > 0;
        // A stored "120" shown as 99 is copied back as "120". Without a stored sequence the box's
        // number is written even if untouched, so a queue POI leaves here with a sequence.
        if (keepStored) {
            metadata["sequence"] = initial_.metadata.at("sequence");
        } else {
            core::setTyped(metadata, "sequence", static_cast<int32_t>(sequence_->value()));
        }
        metadata["attached_id"] = attached_->text().trimmed().toStdString();
    }
}

void NrvnPoiInfoDlg::accept()
{
    // Runs before the checks, which look at working_. After a refusal the dialog stays open, and
    // the next attempt reads the widgets again.
    updateEntryFromWidgets();
    QString refusal;
    if (!PoiPlugin::validatePoiId(nullptr, working_.name)) {
        refusal = poiIdRefusal(working_.name);
    } else if (isNewPoi_ && takenIds_.count(working_.name) > 0) {
        refusal = tr("duplicated POI ID: %1").arg(QString::fromStdString(working_.name));
    }
    if (refusal.isEmpty()) {
        // The base class is named because a plain accept() would call this override again.
        QDialog::accept();
        return;
    }
    showCriticalMessage(this, tr("Error"), refusal);
}

// Shared by the three position slots, which differ only in the pose member they pass.
void NrvnPoiInfoDlg::positionChanged(double core::Pose::*member, double value)
{
    if (filling_) return;
    working_.pose.*member = value;
    // The call carries no value, so working_ has to hold the new one before it is made.
    plugin_->previewDialogEntry();
}

void NrvnPoiInfoDlg::onDspbxPositionXValueChanged(double posX)
{
    positionChanged(&core::Pose::x, posX);
}

void NrvnPoiInfoDlg::onDspbxPositionYValueChanged(double posY)
{
    positionChanged(&core::Pose::y, posY);
}

void NrvnPoiInfoDlg::onDspbxPositionYawValueChanged(double posYaw)
{
    positionChanged(&core::Pose::yaw, posYaw);
}

} // namespace vemo::kairon::pilot_deck
