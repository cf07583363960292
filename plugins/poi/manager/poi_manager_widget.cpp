/*
 * Lists the POIs and turns the menu entries into workmode switches and plug-in calls. Changes come
 * back through sigUpdatePois: onUpdatePois_ queues refreshNow, which reads the current map and
 * selection afresh. refreshNow puts id, name and selection state into list items, and
 * makeVisibleRows gives the items in view their PoiWidget. The actions live as long as this
 * widget, and buildMenu brings their states in line with the workspace, the POIs and the selection
 * before a menu is shown.
 */
#include "poi/manager/poi_manager_widget.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "poi/layer/poi_layer.h"
#include "poi/manager/poi_widget.h"
#include "poi/plugin/poi_plugin.h"
#include "poi/workmodes/create_poi_workmodes.h"
#include "poi/workmodes/move_poi_workmode.h"
#include "poi/workmodes/poi_workmode_ids.h"
#include "poi/workmodes/select_poi_workmode.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_workspace.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace vemo::kairon::pilot_deck {

namespace {

const char* const managerStyle =
    "QWidget#PoiManagerWidget { border: 1px solid rgb(69, 69, 69); margin: 1px; }"
    "QListWidget::item { border: none; background-color: rgb(45, 45, 45); margin: 1px; padding: 1px;}"
    "QListWidget::item:hover { border: 1px solid rgb(69, 69, 69); background-color: rgb(45, 45, 45); }";

// Item data besides the id.
const int nameRole = Qt::UserRole + 1;
// The selection state at the last refresh. makeVisibleRows picks the row's icon by it, so a
// changed selection shows in the list only after another refresh.
const int selectedRole = Qt::UserRole + 2;

// A POI without a display name gives an empty string, so it sorts ahead of the named ones and its
// row shows no text.
std::string displayNameOf(const core::PoseEntry& poi)
{
    const auto name = poi.metadata.find("display_name");
    return name == poi.metadata.end() ? std::string() : name->second;
}

// Fits the image into 20 by 20 pixels and keeps its proportions: 40 by 80 becomes 10 by 20.
QPixmap rowIcon(const std::string& folder, const char* file)
{
    return QPixmap(QString::fromStdString(folder + "/res/images/icons/" + file))
        .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

PoiManagerWidget::PoiManagerWidget(boost::shared_ptr<PoiPlugin> plugin, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), plugin_(std::move(plugin))
{
    setObjectName("PoiManagerWidget");
    setStyleSheet(managerStyle);
    auto* layout = new QVBoxLayout(this);
    hint_ = new QLabel(tr("right click to create POIs"), this);
    hint_->setStyleSheet("font: italic; color: rgb(150, 150, 150); margin-top: 10px;");
    hint_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    hint_->setAlignment(Qt::AlignHCenter);
    list_ = new QListWidget(this);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setMouseTracking(true);
    layout->addWidget(hint_);
    layout->addWidget(list_);

    create_ = new QAction(tr("Create POI"), this);
    create_->setCheckable(true);
    createAtRobot_ = new QAction(tr("Create POI by current position") + "...", this);
    select_ = new QAction(tr("Select POIs"), this);
    select_->setCheckable(true);
    move_ = new QAction(tr("Move POIs"), this);
    move_->setCheckable(true);
    removeSelected_ = new QAction(tr("Remove selected POIs"), this);
    removeAll_ = new QAction(tr("Remove all POIs"), this);
    arrows_ = new QAction(tr("Change Arrow Visible"), this);
    arrows_->setCheckable(true);
    // Matches PoiLayer, whose arrowVisible_ starts as true. buildMenu does not set this mark, so
    // it follows the clicks alone.
    arrows_->setChecked(true);
    // triggered is emitted for a user's choice but not by setChecked, so buildMenu can set the
    // check marks without starting or ending a workmode. With toggled it would.
    connect(create_, &QAction::triggered, this, &PoiManagerWidget::onCreatePoi_);
    connect(createAtRobot_, &QAction::triggered, this, &PoiManagerWidget::onCreatePoiByCurrentPosition_);
    connect(select_, &QAction::triggered, this, &PoiManagerWidget::onSelectPois_);
    connect(move_, &QAction::triggered, this, &PoiManagerWidget::onMovePois_);
    connect(removeSelected_, &QAction::triggered, this, &PoiManagerWidget::onDeleteSelectedPois_);
    connect(removeAll_, &QAction::triggered, this, &PoiManagerWidget::onDeleteAllPois_);
    connect(arrows_, &QAction::triggered, this, &PoiManagerWidget::onChangeArrowVisible_);
    connect(list_, &QListWidget::itemClicked, this, &PoiManagerWidget::onItemClicked_);
    // Scrolling can bring in rows that have no widget yet; without this call they would stay
    // blank.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { makeVisibleRows(); });
    list_->viewport()->installEventFilter(this);
    connect(&plugin_->signalAgent(), &PoiPluginSignalAgent::sigUpdatePois, this, &PoiManagerWidget::onUpdatePois_);
    // The first fill takes the same path as later ones, so this has to follow the connect above.
    // The rows appear at the next turn of the event loop, not when the constructor returns.
    emit plugin_->signalAgent().sigUpdatePois();
}

PoiManagerWidget::~PoiManagerWidget() = default;

void PoiManagerWidget::onUpdatePois_()
{
    if (refreshPending_) return;
    refreshPending_ = true;
    // With this as the context object, the queued call is dropped if the widget is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a change announced while refreshNow runs schedules
        // another one instead of being lost.
        refreshPending_ = false;
        refreshNow();
    });
}

void PoiManagerWidget::refreshNow()
{
    list_->clear();
    const auto pois = plugin_->currentPoiMap();
    // Without a POI map the list stays empty and the hint keeps its last visibility.
    if (!pois) return;
    // Pointers save copying the entries. They point into pois, which has to stay alive and
    // unchanged until the rows are filled.
    std::vector<const core::PoseEntry*> sorted;
    for (const auto& poi : *pois) sorted.push_back(&poi.second);
    // Names compare byte by byte, so "Zone" comes before "area". std::sort promises no order among
    // equal names.
    std::sort(sorted.begin(), sorted.end(), [](const core::PoseEntry* a, const core::PoseEntry* b) {
        return displayNameOf(*a) < displayNameOf(*b);
    });
    const PoiPlugin::SelectedPois selected = plugin_->selectedPois();
    // Once per refresh, not per row.
    const std::string folder = plugin_->getPluginDirectory().string();
    normalIcon_ = rowIcon(folder, "landmark.png");
    selectedIcon_ = rowIcon(folder, "landmark_tmp.png");
    for (const core::PoseEntry* poi : sorted) {
        // Filled before it joins the list: no change signal per field.
        auto* item = new QListWidgetItem;
        item->setData(Qt::UserRole, QString::fromStdString(poi->name));
        item->setData(nameRole, QString::fromStdString(displayNameOf(*poi)));
        item->setData(selectedRole, selected.count(poi->name) > 0);
        item->setSizeHint(QSize(150, 25));
        list_->addItem(item);
    }
    // Lays the items out at once, so that makeVisibleRows works with their final positions.
    list_->doItemsLayout();
    makeVisibleRows();
    hint_->setVisible(pois->empty());
}

// Starts at the row in the viewport's top left corner, or at row 0 if no item is there, and stops
// at the first one below the view. With rows 25 high, a view 100 high and row 2 at its top, rows 2
// to 5 get widgets: row 6 starts at 100, below the bottom edge at 99. Rows that have a widget keep
// it, so the method may be called as often as needed.
void PoiManagerWidget::makeVisibleRows()
{
    const QRect view = list_->viewport()->rect();
    const QModelIndex first = list_->indexAt(view.topLeft());
    for (int row = first.isValid() ? first.row() : 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        const QRect rect = list_->visualItemRect(item);
        if (rect.top() > view.bottom()) break;
        if (!rect.intersects(view) || list_->itemWidget(item)) continue;
        const bool isSelected = item->data(selectedRole).toBool();
        // The list takes ownership of the widget and disposes of it with its item, so the clear in
        // refreshNow removes the rows as well.
        list_->setItemWidget(item, new PoiWidget(item->data(Qt::UserRole).toString(), item->data(nameRole).toString(),
                                                 plugin_, list_, isSelected ? selectedIcon_ : normalIcon_));
    }
}

PoiWidget* PoiManagerWidget::rowWidget(int row) const
{
    return qobject_cast<PoiWidget*>(list_->itemWidget(list_->item(row)));
}

bool PoiManagerWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::Resize) makeVisibleRows();
    // The base returns false, so the resize still reaches the viewport itself.
    return QWidget::eventFilter(watched, event);
}

std::unique_ptr<QMenu> PoiManagerWidget::buildMenu()
{
    const auto space = plugin_->workspace();
    if (!space) return nullptr;
    const auto pois = plugin_->currentPoiMap();
    const bool hasPois = pois && !pois->empty();
    const bool hasSelection = !plugin_->selectedPois().empty();
    // Set afresh for each menu, because a click flips a checkable action by itself and a workmode
    // can also end without its own action, as when toggleWorkmode resets the others.
    create_->setChecked(static_cast<bool>(space->findWorkmode(poi_ids::createWorkmode)));
    select_->setChecked(static_cast<bool>(space->findWorkmode(poi_ids::selectWorkmode)));
    select_->setEnabled(hasPois);
    move_->setChecked(static_cast<bool>(space->findWorkmode(poi_ids::moveWorkmode)));
    move_->setEnabled(hasSelection);
    removeSelected_->setEnabled(hasSelection);
    removeAll_->setEnabled(hasPois);
    auto menu = std::make_unique<QMenu>("POIs");
    // A QMenu does not own actions added this way; they stay with this widget when the menu is
    // destroyed and serve the next one.
    for (QAction* action : {create_, createAtRobot_, select_, move_, removeSelected_, removeAll_, arrows_}) {
        menu->addAction(action);
    }
    return menu;
}

void PoiManagerWidget::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu = buildMenu();
    if (!menu) return;
    PromptRunner::current().runMenu(*menu, event->globalPos());
    event->accept();
}

// A plain QWidget subclass does not draw the border and background of its style sheet by itself.
// Drawing PE_Widget here makes the border from managerStyle appear.
void PoiManagerWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// A mode found under id is removed, and nothing else happens. Otherwise the workmodes are reset
// before the new one is pushed. The id does not choose what is built, so select has to agree with
// it: true for the select mode, false for the create mode.
void PoiManagerWidget::toggleWorkmode(const char* id, bool select)
{
    const auto space = plugin_->workspace();
    if (!space) return;
    if (space->findWorkmode(id)) {
        space->removeWorkmode(id);
        return;
    }
    space->resetWorkmodes();
    if (select) {
        space->pushWorkmode(boost::make_shared<SelectPoiWorkmode>(plugin_));
    } else {
        space->pushWorkmode(boost::make_shared<CreatePoiWorkmode>(plugin_));
    }
}

void PoiManagerWidget::onCreatePoi_()
{
    toggleWorkmode(poi_ids::createWorkmode, false);
}

void PoiManagerWidget::onSelectPois_()
{
    toggleWorkmode(poi_ids::selectWorkmode, true);
}

void PoiManagerWidget::onMovePois_()
{
    const auto space = plugin_->workspace();
    if (!space) return;
    if (space->findWorkmode(poi_ids::moveWorkmode)) {
        space->removeWorkmode(poi_ids::moveWorkmode);
        return;
    }
    // Move does not reset the workmodes as toggleWorkmode does: it goes on top of the select mode
    // if there is one, after popping back to it.
    if (const auto select = space->findWorkmode(poi_ids::selectWorkmode)) space->popToWorkmode(select);
    space->pushWorkmode(boost::make_shared<MovePoiWorkmode>(plugin_));
}

void PoiManagerWidget::onCreatePoiByCurrentPosition_()
{
    const IRobotData* data = plugin_->currentRobotData();
    if (!data) return;
    // Copied at the click, so the request carries this pose even if the robot drives on.
    const core::Pose pose = data->getPose();
    plugin_->requestCreatePoi(pose, {});
}

void PoiManagerWidget::onDeleteSelectedPois_()
{
    if (plugin_->workspace()) plugin_->eraseSelectedPois();
}

void PoiManagerWidget::onDeleteAllPois_()
{
    if (plugin_->workspace()) plugin_->clearPois();
}

void PoiManagerWidget::onItemClicked_(QListWidgetItem* item)
{
    // Outside the select workmode a click on a row changes nothing.
    if (!item || !plugin_->isSelectPoiWorkmodeActive()) return;
    plugin_->selectPois({item->data(Qt::UserRole).toString().toStdString()}, true);
}

void PoiManagerWidget::onChangeArrowVisible_(bool isVisible)
{
    // This sets only a flag; the arrows follow when PoiLayer::update next applies it.
    if (const auto& layer = plugin_->getLayer()) layer->setArrowVisible(isVisible);
}

} // namespace vemo::kairon::pilot_deck
