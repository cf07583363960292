// The main window's central area: the logo while there is no tab, else a tab
// widget holding the live 3D map view (never closable or detachable) and the
// pages that commands and plug-ins add (closable; a double-click floats a page
// as its own window). Tells the window whether the map view is the current
// page, so the status bar shows only with it. GUI thread.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace vemo::robot_platforms::kairon::gui {
class NrvnMainFrmMapView;
}

namespace vemo::kairon::pilot_deck {

class NrvnTabWidget;

class NrvnWorkspaceWidget : public QWidget {
    Q_OBJECT

public:
    using MapView = robot_platforms::kairon::gui::NrvnMainFrmMapView;
    static constexpr const char* logoPath = ":/NrvnPilotDeck/res/Slogen.png";

    NrvnWorkspaceWidget();
    ~NrvnWorkspaceWidget() override;

    MapView* mapView() const { return mapView_; }
    NrvnTabWidget* tabWidget() const { return tabs_; }
    // The logo label; shown exactly while there is no tab.
    QLabel* logoLabel() const { return logo_; }

    // Nothing when the widget is a tab already; otherwise a new current tab.
    void addWorkspaceTab(QWidget* widget, const QString& title);
    // The widget stays alive; nothing when it is no tab.
    void removeWorkspaceTab(QWidget* widget);

signals:
    void setStatusBarVisible(bool visible);

public slots:
    void onTabDblClicked_(int index);
    void onCloseBtnClicked();
    void onCurrentTabChanged_(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showLogo();
    void showTabs();
    void clearLayout();
    void scaleLogo();

    QVBoxLayout* layout_;
    MapView* mapView_;
    QLabel* logo_;
    QPixmap logoPixmap_;
    NrvnTabWidget* tabs_;
};

} // namespace vemo::kairon::pilot_deck
