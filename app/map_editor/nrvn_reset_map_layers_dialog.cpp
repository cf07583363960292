/*
 * Turns one table of captions and layer codes into check boxes, keeps each box beside its code in
 * boxes_, and reads the boxes back into codes on request. Confirm does nothing but accept the
 * dialog, so the caller has to test the dialog's result before it uses checkedLayers().
 */
#include "map_editor/nrvn_reset_map_layers_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

namespace {

// Looks the text up at run time; the context here has to equal the one in the QT_TRANSLATE_NOOP
// entries, or their translations are not found.
QString resetText(const char* source)
{
    return QCoreApplication::translate("NrvnResetMapLayersDialog", source);
}

} // namespace

NrvnResetMapLayersDialog::NrvnResetMapLayersDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(resetText("Reserve Map Layers"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(resetText("Reserve the following layers after loading new map:"), this));
    // The row order fixes both the order of the boxes on screen and the order of the codes
    // returned.
    const std::pair<const char*, RobotMapItem> layers[] = {
        {QT_TRANSLATE_NOOP("NrvnResetMapLayersDialog", "Home Dock"), RobotMapItem::HomeDocks},
        {QT_TRANSLATE_NOOP("NrvnResetMapLayersDialog", "Virtual Walls"), RobotMapItem::VirtualWalls},
        {QT_TRANSLATE_NOOP("NrvnResetMapLayersDialog", "Virtual Tracks"), RobotMapItem::VirtualTracks},
        {QT_TRANSLATE_NOOP("NrvnResetMapLayersDialog", "UWB Points"), RobotMapItem::UwbMap},
        {QT_TRANSLATE_NOOP("NrvnResetMapLayersDialog", "POIs"), RobotMapItem::Pois},
        {QT_TRANSLATE_NOOP("NrvnResetMapLayersDialog", "Image Features"), RobotMapItem::ImageFeaturesMaps},
        {QT_TRANSLATE_NOOP("NrvnResetMapLayersDialog", "Rectangle Areas"), RobotMapItem::RectangleAreaMap},
    };
    for (const auto& [name, code] : layers) {
        auto* box = new QCheckBox(resetText(name), this);
        layout->addWidget(box);
        // The dialog owns the box as its child, so the plain pointer stays valid as long as boxes_
        // does.
        boxes_.emplace_back(box, code);
    }
    auto* row = new QHBoxLayout();
    auto* confirm = new QPushButton(resetText("Confirm"), this);
    row->addStretch();
    row->addWidget(confirm);
    row->addStretch();
    layout->addLayout(row);
    connect(confirm, &QPushButton::clicked, this, &NrvnResetMapLayersDialog::onBtnConfirmClicked_);
}

std::vector<RobotMapItem> NrvnResetMapLayersDialog::checkedLayers() const
{
    // Reads the live state of the boxes: with "Home Dock" and "POIs" checked the result is
    // HomeDocks, Pois.
    std::vector<RobotMapItem> out;
    for (const auto& [box, code] : boxes_)
        if (box->isChecked()) out.push_back(code);
    return out;
}

void NrvnResetMapLayersDialog::onBtnConfirmClicked_()
{
    accept();
}

} // namespace vemo::kairon::pilot_deck
