/*
 * Builds the widget tree once in the constructor, with the top menu above the workspace tabs and a
 * painted map as the first tab, and then serves requests against that tree. Widgets made later are
 * parented into the same window unless the caller passes a parent of its own. A floor edit takes
 * two steps: editFloorMap stores the callback, and finishFloorEdit consumes it and passes on the
 * test's result.
 */
#include "support/app/stub_main_window_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck::test {
namespace {

// A small grid map of three rooms, as the live map page shows one.
QPixmap sampleMap()
{
    QPixmap map(1000, 560);
    map.fill(QColor(40, 40, 40));
    QPainter painter(&map);
    painter.fillRect(QRect(180, 90, 640, 380), QColor(128, 128, 128));
    painter.fillRect(QRect(200, 110, 280, 340), QColor(235, 235, 235));
    painter.fillRect(QRect(500, 110, 300, 160), QColor(235, 235, 235));
    painter.fillRect(QRect(500, 290, 300, 160), QColor(235, 235, 235));
    // Opens the walls between all three rooms. The left room ends at x 480 and the right ones
    // start at 500, while the upper right one ends at y 270 and the lower one starts at 290; this
    // patch covers x 470 to 510 and y 240 to 300, so it reaches into each of them.
    painter.fillRect(QRect(470, 240, 40, 60), QColor(235, 235, 235));
    painter.setPen(QPen(QColor(20, 20, 20), 4));
    painter.drawRect(QRect(200, 110, 600, 340));
    painter.setPen(QPen(QColor(166, 9, 9), 3));
    painter.drawLine(560, 200, 740, 200);
    painter.setBrush(QColor(0, 160, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(330, 300), 14, 14);
    return map;
}

} // namespace

StubMainWindowShell::StubMainWindowShell() : toolbar_(std::make_unique<QVBoxLayout>())
{
    auto* central = new QWidget(&window_);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    topMenu_ = new QTabWidget(central);
    topMenu_->setStyleSheet("QTabWidget::pane { border: none; background-color: rgb(64, 64, 64); }"
                            "QTabBar::tab { background-color: rgb(45, 45, 48); color: rgb(220, 220, 220); "
                            "padding: 6px 14px; }"
                            "QTabBar::tab:selected { background-color: rgb(64, 64, 64); }"
                            "QToolButton { color: rgb(230, 230, 230); }");
    layout->addWidget(topMenu_);
    workspace_ = new QWidget(central);
    auto* workspaceLayout = new QVBoxLayout(workspace_);
    workspaceLayout->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(workspace_);
    auto* map = new QLabel(tabs_);
    map->setPixmap(sampleMap());
    map->setAlignment(Qt::AlignCenter);
    map->setStyleSheet("background-color: rgb(40, 40, 40);");
    mapView_ = map;
    // Added first, so the map page has index 0 and stays current until addWorkspaceTab brings
    // another page forward.
    tabs_->addTab(mapView_, "Robot");
    workspaceLayout->addWidget(tabs_);
    // The stretch of 1 gives the workspace the spare height; the top menu has none.
    layout->addWidget(workspace_, 1);
    window_.setCentralWidget(central);
    window_.resize(1100, 720);
}

// Defined here because deleting the toolbar layout through its unique_ptr needs the full
// QVBoxLayout type, which this file includes.
StubMainWindowShell::~StubMainWindowShell() = default;

// The page is a child of the top menu but not yet one of its tabs; adding it is left to the
// caller, and the title is not used.
QWidget* StubMainWindowShell::createCategoryPage(const QString&)
{
    auto* page = new QWidget(topMenu_);
    page->setStyleSheet("background-color:rgb(64,64,64);");
    auto* layout = new QHBoxLayout(page);
    layout->setAlignment(Qt::AlignLeft);
    return page;
}

QString StubMainWindowShell::mapViewStyleSheet()
{
    return "QToolButton { background-color: rgba(64, 64, 64, 200); border: 1px solid rgb(90, 90, 90); "
           "border-radius: 4px; } QToolButton:checked { background-color: rgb(30, 110, 180); }";
}

QString StubMainWindowShell::categoryTabsStyleSheet()
{
    return "QWidget { background-color: rgb(64, 64, 64); color: rgb(230, 230, 230); } "
           "QToolButton { border: none; padding: 2px; } QToolButton:checked { background-color: rgb(30, 110, 180); } "
           "QToolButton:disabled { color: rgb(120, 120, 120); } QLineEdit { background-color: rgb(38, 38, 38); }";
}

void StubMainWindowShell::addWorkspaceTab(QWidget* widget, const QString& title)
{
    // A widget that already has a tab keeps its title and place and is not brought forward.
    if (tabs_->indexOf(widget) >= 0) return;
    tabs_->setCurrentIndex(tabs_->addTab(widget, title));
}

QWidget* StubMainWindowShell::createLayerSettingWidget(QWidget* parent)
{
    calls_.push_back("createLayerSettingWidget");
    // With a null parent the caller owns the widget.
    return new QWidget(parent);
}

QWidget* StubMainWindowShell::createRobotSpeedWidget()
{
    calls_.push_back("createRobotSpeedWidget");
    // Owned by the window, as the dock it goes into is in the program.
    return new QWidget(mainWindow());
}

bool StubMainWindowShell::finishFloorEdit(const std::shared_ptr<NrvnRobotClientDataModel>& model,
                                          const boost::shared_ptr<robot_platforms::objects::CompositeMap>& map)
{
    if (!floorCallback_) return false;
    // The callback is moved out and the member cleared before the call, so the callback may start
    // another floor edit; clearing afterwards would wipe the new one. The explicit null is needed
    // because a moved-from std::function has no guaranteed state, and a second finish must return
    // false.
    const FloorMapCallback callback = std::move(floorCallback_);
    floorCallback_ = nullptr;
    callback(model, map);
    return true;
}

} // namespace vemo::kairon::pilot_deck::test
