// A dock panel of the main window around one content widget: dark, dockable
// anywhere but the top, its title also its object name. Closing it (its
// title-bar button or close()) announces signalDockWidgetClosed() and closes.
// GUI thread.
#pragma once

#include <QDockWidget>

namespace vemo::kairon::pilot_deck {

class DockWidget : public QDockWidget {
    Q_OBJECT

public:
    DockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void signalDockWidgetClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace vemo::kairon::pilot_deck
