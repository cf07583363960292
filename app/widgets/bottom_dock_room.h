// Room for a dock at the bottom of a main window: while one is shown there,
// the centre's least height gives way just as far as it must for the dock to
// have a third of the window's height, and it is the centre's own again once
// no bottom dock is shown. The main window keeps one for its whole life. GUI
// thread.
#pragma once

#include <QObject>

class QDockWidget;
class QMainWindow;

namespace vemo::kairon::pilot_deck {

class BottomDockRoom : public QObject {
public:
    // The centre's least height as it is now is its own; window owns this.
    explicit BottomDockRoom(QMainWindow& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QDockWidget& dock);
    // Once the window has laid its docks out.
    void fitLater();
    void fit();
    QDockWidget* shownBottomDock() const;

    QMainWindow& window_;
    const int centreLeast_;
    bool fitQueued_ = false;
};

} // namespace vemo::kairon::pilot_deck
