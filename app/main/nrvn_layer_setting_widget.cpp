/*
 * Lists the map layers with an icon for their visibility and toggles a layer when its row is
 * clicked. The list is refilled from the layer manager on construction, on each show and when the
 * main window signals a plug-in change. A row holds only the layer's id, so a click looks the
 * layer up again, flips it, updates the icon and stores the new state.
 */
#include "main/nrvn_layer_setting_widget.h"

#include "main/find_service.h"
#include "main/nrvn_pilot_deck_main_window.h"

#include "context/application_context.h"
#include "host_api/layers/i_layer.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/services/i_config_manager.h"

#include <QKeyEvent>
#include <QStandardItemModel>

namespace vemo::kairon::pilot_deck {
namespace {

// The rows have no check box, so this icon is the only sign of a layer's state.
QIcon visibilityIcon(bool visible)
{
    QIcon icon;
    icon.addFile(visible ? ":/NrvnPilotDeck/res/DisplaySetting.png" : ":/NrvnPilotDeck/res/Blank.png", QSize(),
                 QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

NrvnLayerSettingWidget::NrvnLayerSettingWidget(NrvnPilotDeckMainWindow* mainWindow, QWidget* parent)
    : QListView(parent), model_(new QStandardItemModel(this))
{
    setStyleSheet("QListView { border: 1px solid rgb(69, 69, 69); margin: 1px; padding: 3px;}");
    setModel(model_);
    // Without a main window the list still works, but it learns of plug-in changes only when it is
    // next shown.
    if (mainWindow != nullptr)
        connect(mainWindow, &NrvnPilotDeckMainWindow::signalPluginStatusChanged, this,
                &NrvnLayerSettingWidget::updateLayerList);
    connect(this, &QListView::clicked, this, &NrvnLayerSettingWidget::onLstLayersClicked);
    updateLayerList();
}

void NrvnLayerSettingWidget::updateLayerList()
{
    const auto manager = findService<ILayerManager>(*context::getApplicationContext());
    const std::vector<ILayerManager::LayerPtr> layers = manager ? manager->layers() : std::vector<ILayerManager::LayerPtr>{};
    // Discards all items, so selection and earlier indexes are lost. With no manager the list
    // stays empty.
    model_->clear();
    int row = 0;
    for (const auto& layer : layers) {
        auto* item = new QStandardItem(QString::fromStdString(layer->name()));
        // The click handler finds the layer by this id; the shown name plays no part.
        item->setData(QString::fromStdString(layer->id()), layerIdRole);
        item->setCheckable(false);
        item->setEditable(false);
        item->setIcon(visibilityIcon(layer->isVisible()));
        model_->setItem(row++, item);
    }
}

void NrvnLayerSettingWidget::onLstLayersClicked(const QModelIndex& index)
{
    const auto context = context::getApplicationContext();
    const auto manager = findService<ILayerManager>(*context);
    const auto config = findService<IConfigManager>(*context);
    const QStandardItem* item = model_->itemFromIndex(index);
    if (!manager || item == nullptr) return;
    const QString id = item->data(layerIdRole).toString();
    // The layer may have gone since the list was filled; the click then does nothing.
    const auto layer = manager->layerById(id.toStdString());
    if (!layer) return;
    // Taken from the layer, not from the icon, which may be out of date if visibility was changed
    // elsewhere.
    const bool visible = !layer->isVisible();
    layer->setVisible(visible);
    model_->itemFromIndex(index)->setIcon(visibilityIcon(visible));
    // One key per layer: the id "grid" gives "layers.grid.visible". Without a config service the
    // layer still toggles, but the state is not stored.
    if (config) config->setValue("layers." + id + ".visible", visible);
}

// Leaves keys to the parent widget. The base class is not called, so arrow keys and type-ahead do
// not move the selection.
void NrvnLayerSettingWidget::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

void NrvnLayerSettingWidget::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
}

void NrvnLayerSettingWidget::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    // Picks up visibility changes made while the list was hidden.
    updateLayerList();
}

} // namespace vemo::kairon::pilot_deck
