// The map-view layers, one row each with its name and a visibility icon; a
// click switches the layer and stores its state under "layers.<id>.visible".
// Rebuilt on every show and whenever plug-ins start or stop. Keys are left to
// the main window, which drives the robot with the arrow keys. GUI thread.
#pragma once

#include <QListView>

class QStandardItemModel;

namespace vemo::kairon::pilot_deck {

class NrvnPilotDeckMainWindow;

class NrvnLayerSettingWidget : public QListView {
    Q_OBJECT

public:
    // The item role that carries the layer id.
    static constexpr int layerIdRole = Qt::UserRole + 1;

    // Without a main window the list is rebuilt only on show.
    NrvnLayerSettingWidget(NrvnPilotDeckMainWindow* mainWindow, QWidget* parent = nullptr);

    QStandardItemModel* layerModel() const { return model_; }

public slots:
    void updateLayerList();
    void onLstLayersClicked(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QStandardItemModel* model_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
