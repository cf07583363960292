/*
 * Builds the scan view and turns its tool clicks, menu choices and scene signals into calls on the
 * lidar or signals on the notifier. Range, laser beam, blind zone and centre choices go out as
 * notifier signals, and the range button's text follows the same setRange signal, whatever emits
 * it. Scan, mode and reset commands go straight to the lidar, whose status changes come back to
 * updateBtnStatus_, which sets the buttons, the mode text and the failure label. The constructor's
 * order matters: the notifier exists before the scene that uses it, and the tools before the first
 * status update.
 */
#include "framegrabber/scanview/scan_view_widget.h"

#include "framegrabber/dialogs/confirm_question.h"
#include "framegrabber/lidar/i_lidar_link_report.h"
#include "framegrabber/panel/lidar_failure_text.h"
#include "framegrabber/panel/lidar_status_look.h"
#include "framegrabber/report/scan_dump.h"
#include "framegrabber/scan/lidar_data_notifier.h"
#include "framegrabber/scan/scan_view_painted_item.h"
#include "framegrabber/scanview/embedded_scene.h"
#include "framegrabber/scanview/scan_mode_text.h"

#include "framework/resident_library.h"
#include "host_api/widgets/elided_label.h"
#include "host_api/widgets/failure_label.h"
#include "host_api/widgets/prompt_runner.h"
#include "system/util/logger.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

// In millimetres, the unit setRange carries; onSetRangeText shows it as 100 Meters.
constexpr float maximumRangeMm = 100000.0f;
// In metres, unlike the constant above, since it is compared with the lidar's own typical range
// before the conversion.
constexpr float typicalRangeCapM = 25.0f;

// Qt keeps the scene type's meta-object, and the property cache its QML
// engine builds from it, until its own clean-up at exit: the library that
// defines the type stays loaded from the registration on, so neither outlives
// the code it points into. A later load of the plug-in finds it registered.
class SceneTypes {
public:
    SceneTypes()
    {
        // Comes before the registration, so that Qt holds no pointer into the library while it
        // could still be unloaded.
        vemo::plugin::keepLibraryLoaded(&ScanViewPaintedItem::staticMetaObject);
        qmlRegisterType<ScanViewPaintedItem>("ScanViewPaintedItem", 1, 0, "ScanViewPaintedItem");
    }
    SceneTypes(const SceneTypes&) = delete;
    SceneTypes& operator=(const SceneTypes&) = delete;
};

void registerSceneTypes()
{
    // A local static is constructed on the first call only, so further views register nothing
    // again.
    static const SceneTypes types;
}

} // namespace

// lidar_ is declared before notifier_, so it already holds the lidar when lidar_.get() runs; the
// parameter has been moved from by then. The lidar must not be null: the body calls it at once.
ScanViewWidget::ScanViewWidget(QWidget* parent, LidarPtr lidar)
    : QWidget(parent), lidar_(std::move(lidar)),
      notifier_(new LidarDataNotifier(this, notifierIntervalMs, lidar_.get()))
{
    const QString model = lidar_->getModel();
    const QString serialNumber = lidar_->getSerialNumber();
    // Takes the last six characters of the serial number and the first four of the model: a serial
    // number ending in 123456, model C1M1-R2 and name Hall give "Scan View - 123456-C1M1-Hall".
    // Shorter texts go in whole.
    setWindowTitle(tr("Scan View - ") + serialNumber.right(6) + "-" + model.left(4) + "-" + lidar_->getName());
    const QString avatar = lidarAvatarPath(model);
    if (!avatar.isEmpty()) setWindowIcon(QIcon(avatar));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    registerSceneTypes();
    scene_ = std::make_unique<EmbeddedScene>(this, QStringLiteral("qrc:/FrameGrabber/res/scanview.qml"), notifier_);
    // The signal is declared in QML and unknown to the C++ type, so only the string-based connect
    // can name it. A scene that could not be built has no window, and then nothing is connected.
    if (QQuickWindow* window = scene_->window())
        connect(window, SIGNAL(scanViewMenuPopuped(double, double)), this,
                SLOT(onScanViewMenuPopuped_(double, double)));

    // Read once, in metres: later choices of the typical range use this value and do not ask the
    // lidar again.
    typicalRange_ = lidar_->getTypicalRange();

    toolStrip_ = new QListWidget(this);
    toolStrip_->setViewMode(QListView::IconMode);
    toolStrip_->setResizeMode(QListView::Adjust);
    toolStrip_->setSpacing(2);
    toolStrip_->setDragEnabled(false);
    toolStrip_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolStrip_->setFixedHeight(54);
    // The texts are only marked for the catalogue here; addIconTool translates them. The enabled
    // flags are starting values that updateBtnStatus_ replaces at the end of the constructor.
    resetBtn_ = addIconTool(QT_TR_NOOP("Reset Device"), ":/FrameGrabber/res/Reset.png", true);
    dumpBtn_ = addIconTool(QT_TR_NOOP("Dump Data"), ":/FrameGrabber/res/DumpData.png", false);
    stopBtn_ = addIconTool(QT_TR_NOOP("Stop Scan"), ":/FrameGrabber/res/StopScan.png", false);
    startBtn_ = addIconTool(QT_TR_NOOP("Start Scan"), ":/FrameGrabber/res/StartScan.png", true);
    scanModeBtn_ = addTextTool(QString(), 100);
    rangeBtn_ = addTextTool(tr("Typical Scan Range"), 150);
    // After the last tool, because the width is summed over the items present.
    fitToolStripToItems();

    scanModes_ = lidar_->getScanModes();
    scanModeMenu_ = new QMenu(this);
    for (const LidarScanMode& mode : scanModes_) {
        auto* action = scanModeMenu_->addAction(scanModeText(mode.name));
        action->setCheckable(true);
        // Keyed by mode id, which links the check marks and the triggered action to the lidar's
        // modes. emplace keeps the first action should an id come twice.
        scanModeActions_.emplace(mode.id, action);
        // All the modes share one slot, which tells them apart by sender().
        connect(action, &QAction::triggered, this, &ScanViewWidget::onSubMenuItemSelected);
    }
    // Needs scanModes_ and the actions filled in above; it gives the button its first text.
    showCurrentMode();
    scanModeBtn_->setMenu(scanModeMenu_);
    scanModeBtn_->setPopupMode(QToolButton::InstantPopup);
    scanModeBtn_->setContextMenuPolicy(Qt::CustomContextMenu);

    rangeMenu_ = new QMenu(this);
    addRangeAction(QT_TR_NOOP("6 Meters"), &ScanViewWidget::onSetRange6Meters_);
    addRangeAction(QT_TR_NOOP("10 Meters"), &ScanViewWidget::onSetRange10Meters_);
    addRangeAction(QT_TR_NOOP("16 Meters"), &ScanViewWidget::onSetRange16Meters_);
    addRangeAction(QT_TR_NOOP("35 Meters"), &ScanViewWidget::onSetRange35Meters_);
    addRangeAction(QT_TR_NOOP("Max Range"), &ScanViewWidget::onSetMaximumRange_);
    addRangeAction(QT_TR_NOOP("Typical Range"), &ScanViewWidget::onSetTypicalRange_);
    rangeBtn_->setMenu(rangeMenu_);
    rangeBtn_->setPopupMode(QToolButton::InstantPopup);
    rangeBtn_->setContextMenuPolicy(Qt::CustomContextMenu);

    const char* const labelStyle = "font: 18pt \"Sans Serif\";";
    serialNumberLabel_ = new ElidedLabel(tr("SN:") + serialNumber, this);
    serialNumberLabel_->setStyleSheet(labelStyle);
    const QString mac = lidar_->getMacAddress();
    // Without a MAC address the label is never made, and macAddressLabel() returns null.
    if (!mac.isEmpty()) {
        macAddressLabel_ = new QLabel(tr("MAC Address:") + mac, this);
        macAddressLabel_->setStyleSheet(labelStyle);
    }
    // A long serial number gives up room before the strip does.
    auto* labels = new QVBoxLayout;
    labels->addWidget(serialNumberLabel_);
    labels->addSpacing(5);
    if (macAddressLabel_) labels->addWidget(macAddressLabel_);
    auto* top = new QHBoxLayout;
    // The strip takes the room the labels leave.
    top->addWidget(toolStrip_, 1);
    top->addLayout(labels);
    failureLabel_ = new QLabel(this);
    // The object name lets the style sheet's selector match this label.
    failureLabel_->setObjectName("LidarFailure");
    failureLabel_->setStyleSheet("QLabel#LidarFailure { color: #FF6B6B; font-size: 14pt; }");
    failureLabel_->setWordWrap(true);
    failureLabel_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(failureLabel_);
    layout->addWidget(scene_->container());

    resetCenterAction_ = new QAction(tr("Reset Scan Center"), this);
    laserBeamAction_ = new QAction(tr("Show Laser Beam"), this);
    laserBeamAction_->setCheckable(true);
    fullScreenAction_ = new QAction(tr("Toggle Full Screen"), this);

    // Connected before the first emit, so that the button shows the starting range: a typical
    // range of 12 m replaces its text with "12 Meters".
    connect(notifier_, &LidarDataNotifier::setRange, this, &ScanViewWidget::onSetRangeText);
    emit notifier_->setRange(typicalRangeMm());
    // Models whose text begins with C1, in capitals, start with the blind zone shown.
    if (model.left(2) == QLatin1String("C1")) emit notifier_->setShowBlindZone(true);

    connect(resetCenterAction_, &QAction::triggered, this, &ScanViewWidget::onResetScanCenter_);
    connect(laserBeamAction_, &QAction::triggered, this, &ScanViewWidget::onShowLaserBeam_);
    connect(fullScreenAction_, &QAction::triggered, this, &ScanViewWidget::onFullScreen_);
    connect(dumpBtn_, &QToolButton::clicked, this, &ScanViewWidget::onDumpData_);
    connect(stopBtn_, &QToolButton::clicked, this, &ScanViewWidget::onStopScan_);
    connect(startBtn_, &QToolButton::clicked, this, &ScanViewWidget::onStartScan_);
    connect(resetBtn_, &QToolButton::clicked, this, &ScanViewWidget::onReset_);

    // Called once directly, since the connection below reports only later changes.
    updateBtnStatus_();
    // Queued: the lidar announces from its own threads.
    connect(lidar_.get(), &ILidar::sigLidarStatusChanged, this, &ScanViewWidget::updateBtnStatus_,
            Qt::QueuedConnection);
    notifier_->onLidarStatusChanged();
}

ScanViewWidget::~ScanViewWidget()
{
    // Emitted here as well as in closeEvent, so a view deleted without being closed still reports
    // itself. One that was closed first reports twice, which receivers must bear.
    emit scanViewRemoved(this);
    // The scene uses the notifier: it goes first.
    scene_.reset();
}

QQuickWindow* ScanViewWidget::sceneWindow() const
{
    return scene_->window();
}

QWidget* ScanViewWidget::sceneContainer() const
{
    return scene_->container();
}

QToolButton* ScanViewWidget::addIconTool(const char* toolTip, const char* icon, bool enabled)
{
    auto* button = new QToolButton;
    button->setToolTip(tr(toolTip));
    // An icon alone names nothing to a screen reader.
    button->setAccessibleName(tr(toolTip));
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(40, 40));
    button->setEnabled(enabled);
    auto* item = new QListWidgetItem(toolStrip_);
    // The 40-pixel icon with 3 pixels to spare on each side, inside the strip's fixed height of
    // 54.
    item->setSizeHint(QSize(46, 46));
    // The strip takes ownership of the button here, which is why it is made without a parent.
    toolStrip_->setItemWidget(item, button);
    return button;
}

QToolButton* ScanViewWidget::addTextTool(const QString& text, int width)
{
    auto* button = new QToolButton;
    button->setText(text);
    auto* item = new QListWidgetItem(toolStrip_);
    item->setSizeHint(QSize(width, 46));
    toolStrip_->setItemWidget(item, button);
    return button;
}

// Every tool in one row, without scroll bars, however narrow the tab.
void ScanViewWidget::fitToolStripToItems()
{
    // With the tools the constructor adds: four icons of 46 and texts of 100 and 150 make 434,
    // plus 2 pixels of spacing on both sides of six items, 24, gives 458 and the frame on top.
    int width = 2 * toolStrip_->frameWidth();
    for (int i = 0; i < toolStrip_->count(); ++i)
        width += toolStrip_->item(i)->sizeHint().width() + 2 * toolStrip_->spacing();
    toolStrip_->setMinimumWidth(width);
    toolStrip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolStrip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The action belongs to rangeMenu_; rangeActions_ keeps it too, in order of adding, so that
// buildSceneMenu can offer the same actions in the scene's menu.
QAction* ScanViewWidget::addRangeAction(const char* text, void (ScanViewWidget::*slot)())
{
    auto* action = rangeMenu_->addAction(tr(text));
    connect(action, &QAction::triggered, this, slot);
    rangeActions_.push_back(action);
    return action;
}

// Compares with the tool tip as translated when the view was built, so the caller passes the text
// in that language. The scan mode and range buttons are not searched; null when nothing matches.
QToolButton* ScanViewWidget::button(const QString& toolTip) const
{
    for (QToolButton* button : {resetBtn_, dumpBtn_, stopBtn_, startBtn_}) {
        if (button->toolTip() == toolTip) return button;
    }
    return nullptr;
}

QString ScanViewWidget::scanModeName(int id) const
{
    // Looked up by id: ids need not be list positions.
    const auto found = std::find_if(scanModes_.begin(), scanModes_.end(),
                                    [id](const LidarScanMode& mode) { return mode.id == id; });
    return found == scanModes_.end() ? QString() : scanModeText(found->name);
}

// When no mode has the current id, the button's text becomes empty and no action stays checked.
void ScanViewWidget::showCurrentMode()
{
    const int current = lidar_->getCurrentScanMode();
    scanModeBtn_->setText(scanModeName(current));
    for (const auto& entry : scanModeActions_) entry.second->setChecked(entry.first == current);
}

// A typical range of 40 m is capped and gives 25000; one of 12 m gives 12000.
float ScanViewWidget::typicalRangeMm() const
{
    return std::min(typicalRange_, typicalRangeCapM) * 1000.0f;
}

// Reads the status afresh and does not take it from the signal, so when several changes wait in
// the queue, each call shows the latest state.
void ScanViewWidget::updateBtnStatus_()
{
    const int status = lidar_->getStatus();
    const bool scanning = status == ILidar::statusScanning;
    // Any status outside these and scanning, such as a lost link, disables all the tools but the
    // range button, which works on the view alone.
    const bool idle = status == ILidar::statusDisconnected || status == ILidar::statusConnected ||
                      status == ILidar::statusScanStopped;
    dumpBtn_->setEnabled(scanning);
    stopBtn_->setEnabled(scanning);
    startBtn_->setEnabled(idle);
    scanModeBtn_->setEnabled(idle);
    resetBtn_->setEnabled(scanning || status == ILidar::statusConnected || status == ILidar::statusScanStopped);
    // While scanning, the button names the mode the lidar reports, which need not be the one last
    // chosen here.
    if (scanning) showCurrentMode();
    showLinkState(status);
}

void ScanViewWidget::showLinkState(int status)
{
    if (status != ILidar::statusLinkLost) {
        failureLabel_->hide();
        return;
    }
    // The shown label doubles as the mark that this loss was already reported, so repeated updates
    // neither log nor rewrite it; any other status hides it and allows the next report.
    // isVisibleTo also holds while the view itself is hidden, as in a background tab, where
    // isVisible would be false.
    if (failureLabel_->isVisibleTo(this)) return;
    const LidarLinkFailure failure = linkFailureOf(*lidar_);
    const QString name = lidar_->getName();
    showFailureLabel(*failureLabel_, lostLinkText(name, failure), failureDetails(name, failure));
    failureLabel_->show();
    system::util::Logger("FrameGrabber.ScanView")
        .warn("lidar %s lost: %s", name.toStdString().c_str(), failure.details.toStdString().c_str());
}

void ScanViewWidget::onSetRange6Meters_()
{
    emit notifier_->setRange(6000.0f);
}

void ScanViewWidget::onSetRange10Meters_()
{
    emit notifier_->setRange(10000.0f);
}

void ScanViewWidget::onSetRange16Meters_()
{
    emit notifier_->setRange(16000.0f);
}

void ScanViewWidget::onSetRange35Meters_()
{
    emit notifier_->setRange(35000.0f);
}

void ScanViewWidget::onSetMaximumRange_()
{
    emit notifier_->setRange(maximumRangeMm);
}

void ScanViewWidget::onSetTypicalRange_()
{
    emit notifier_->setRange(typicalRangeMm());
}

void ScanViewWidget::onSetRangeText(float range)
{
    // 6000 becomes "6 Meters" and 2500 "2.5 Meters", as QString::number writes no trailing zeros.
    rangeBtn_->setText(tr("%1 Meters").arg(QString::number(static_cast<double>(range) / 1000.0)));
}

void ScanViewWidget::onResetScanCenter_()
{
    emit notifier_->resetScanCenter();
}

void ScanViewWidget::onShowLaserBeam_()
{
    // The member holds the state, not the action's check mark, which buildSceneMenu sets from it.
    showLaserBeam_ = !showLaserBeam_;
    emit notifier_->setShowLaserBeam(showLaserBeam_);
}

void ScanViewWidget::onShowBlindZone_(bool isShowBlindZone)
{
    emit notifier_->setShowBlindZone(isShowBlindZone);
}

void ScanViewWidget::onStartScan_()
{
    // startScan follows whatever connect achieved; TerroxLidar, for one, ignores it unless its
    // status is connected or scan stopped.
    if (!lidar_->isConnected()) lidar_->connect();
    lidar_->startScan();
}

void ScanViewWidget::onStopScan_()
{
    lidar_->stopScan();
}

void ScanViewWidget::onDumpData_()
{
    dumpScanData(*lidar_, this);
}

// The conditions run in order, so without a connected lidar no question is asked.
void ScanViewWidget::onReset_()
{
    // The view may fill the screen, its title out of sight: the question names the lidar.
    if (lidar_ && lidar_->isConnected() &&
        confirmQuestion(tr("Are you sure?"),
                        tr("The device will reboot") + QLatin1Char('\n') + tr("Lidar: %1").arg(lidar_->getName()),
                        tr("Confirm"), tr("Cancel")))
        lidar_->reset();
}

// Works only as a slot of the mode actions, because sender() is what identifies the chosen mode.
void ScanViewWidget::onSubMenuItemSelected()
{
    for (const auto& entry : scanModeActions_) {
        const bool chosen = entry.second == sender();
        if (chosen) {
            // Before startScan below, so that the lidar knows its mode when the scan begins.
            lidar_->setScanMode(entry.first);
            scanModeBtn_->setText(scanModeName(entry.first));
        }
        // A click toggles a checkable action by itself, so picking the current mode again would
        // uncheck it; setting every mark keeps just the chosen one.
        entry.second->setChecked(chosen);
    }
    if (!lidar_->isConnected()) lidar_->connect();
    lidar_->startScan();
}

// The menu only borrows the actions, which the view or rangeMenu_ owns, so deleting it leaves them
// for the next menu.
QMenu* ScanViewWidget::buildSceneMenu()
{
    auto* menu = new QMenu(tr("ScanView"), this);
    for (QAction* action : rangeActions_) menu->addAction(action);
    menu->addSeparator();
    menu->addAction(resetCenterAction_);
    laserBeamAction_->setChecked(showLaserBeam_);
    menu->addAction(laserBeamAction_);
    // Full screen applies to top-level widgets only, so a view inside a tab does not offer it.
    if (isWindow()) menu->addAction(fullScreenAction_);
    return menu;
}

void ScanViewWidget::onScanViewMenuPopuped_(double x, double y)
{
    // Built anew for each request, since the full-screen entry depends on whether the view is a
    // window at that moment.
    const std::unique_ptr<QMenu> menu(buildSceneMenu());
    PromptRunner::current().runMenu(*menu, mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y))));
}

void ScanViewWidget::onFullScreen_()
{
    if (isFullScreen()) {
        // Out of full screen first, then the kept geometry, and maximized last, so that a window
        // that was maximized before has a normal size to go back to.
        showNormal();
        if (normalGeometry_.isValid()) setGeometry(normalGeometry_);
        const Qt::WindowStates remembered = windowState_;
        normalGeometry_ = geometry();
        if (remembered & Qt::WindowMaximized) showMaximized();
        windowState_ = windowState();
        return;
    }
    windowState_ = windowState();
    // A maximized or minimized window does not have its normal geometry, so the one remembered
    // earlier stays. If there is none, the rectangle is still invalid and is not applied.
    if (!(windowState_ & (Qt::WindowMaximized | Qt::WindowMinimized))) normalGeometry_ = geometry();
    showFullScreen();
    const QScreen* on = screen();
    if (!on || geometry() == on->geometry()) return;
    // The window manager refused the full-screen size: a geometry one pixel
    // smaller on each side, then full screen again.
    showNormal();
    QRect shrunk = normalGeometry_.isValid() ? normalGeometry_ : geometry();
    // Each side moves only while more than one pixel is left, so the rectangle stays valid: 800 by
    // 600 at (100, 100) becomes 798 by 598 at (101, 101).
    if (shrunk.height() > 1) shrunk.setBottom(shrunk.bottom() - 1);
    if (shrunk.width() > 1) shrunk.setRight(shrunk.right() - 1);
    if (shrunk.height() > 1) shrunk.setTop(shrunk.top() + 1);
    if (shrunk.width() > 1) shrunk.setLeft(shrunk.left() + 1);
    setGeometry(shrunk);
    // Leaving full screen returns to this shrunk rectangle.
    normalGeometry_ = shrunk;
    showFullScreen();
}

void ScanViewWidget::closeEvent(QCloseEvent* event)
{
    // Closing a widget does not delete it unless WA_DeleteOnClose is set, so this signal tells
    // receivers before any destructor runs.
    emit scanViewRemoved(this);
    event->accept();
}

} // namespace vemo::kairon::pilot_deck
