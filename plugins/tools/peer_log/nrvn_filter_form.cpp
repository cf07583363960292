/*
 * Edits a copy of the viewer's filter and gives it back only on Ok. The constructor builds the
 * pages and their models, then initialiseFromViewer fills the models from the viewer's three
 * filter strings; onBtnOkClicked turns the models back into such strings, and Cancel writes
 * nothing. In the include string, empty stands for all sources and "null" for none; other values
 * are names joined by ";". The robot page lives beside this: it reads on its own and reports
 * through onRobotPageChanged, which shows it, keeps it hidden or drops it.
 */
#include "tools/peer_log/nrvn_filter_form.h"

#include "tools/log_widgets/log_table_look.h"
#include "tools/peer_log/nrvn_line_edit.h"
#include "tools/peer_log/nrvn_peer_log_form.h"
#include "tools/peer_log/peer_log_levels.h"
#include "tools/peer_log/robot_log_config_widget.h"
#include "host_api/widgets/failure_label.h"
#include "host_api/widgets/prompt_runner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

// The item has no owner until the caller appends it to a model. It is not editable, so the source
// or level name stays as the viewer knows it and only the check mark changes.
QStandardItem* checkItem(const QString& text, bool checked)
{
    auto* item = new QStandardItem(text);
    item->setCheckable(true);
    item->setEditable(false);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Wraps a layout for addTab, which takes a widget; the tab widget then becomes its owner.
QWidget* page(QLayout* layout)
{
    auto* widget = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    return widget;
}

} // namespace

NrvnFilterForm::NrvnFilterForm(boost::shared_ptr<PeerLogPlugin> plugin, NrvnPeerLogForm* viewer)
    : QDialog(viewer), plugin_(std::move(plugin)), viewer_(viewer)
{
    tabs_ = new QTabWidget;
    tabs_->setStyleSheet(logTabStyleSheet);

    levels_ = new QStandardItemModel(this);
    auto* levelList = new QListView;
    levelList->setObjectName("levels");
    levelList->setModel(levels_);
    tabs_->addTab(levelList, tr("Level"));

    includes_ = new QStandardItemModel(this);
    includeList_ = new QListView;
    includeList_->setObjectName("includes");
    includeList_->setModel(includes_);
    includeList_->setContextMenuPolicy(Qt::CustomContextMenu);
    includeList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    all_ = new QCheckBox(tr("All"));
    all_->setObjectName("All");
    all_->setStyleSheet("margin-left: 3px;");
    auto* includePage = new QVBoxLayout;
    includePage->addWidget(all_);
    includePage->addWidget(includeList_);
    tabs_->addTab(page(includePage), tr("Include"));

    excludes_ = new QStandardItemModel(this);
    excludeList_ = new NrvnListView;
    excludeList_->setObjectName("excludes");
    excludeList_->setModel(excludes_);
    excludeEntry_ = new NrvnLineEdit(nullptr, tr("exclude sources"), false);
    auto* add = new QPushButton(tr("Add"));
    add->setObjectName("Add");
    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(excludeEntry_);
    entryRow->addWidget(add);
    auto* excludePage = new QVBoxLayout;
    excludePage->addLayout(entryRow);
    excludePage->addWidget(excludeList_);
    tabs_->addTab(page(excludePage), tr("Exclude"));

    robotPage_ = new RobotLogConfigWidget(plugin_, this);
    robotNote_ = new QLabel(this);
    robotNote_->setObjectName("robotNote");
    robotNote_->setWordWrap(true);
    robotNote_->setTextFormat(Qt::PlainText);
    // Called once by hand to show the page's state at construction. It can already drop the page
    // and null the pointer, hence the test before connecting.
    onRobotPageChanged();
    if (robotPage_)
        connect(robotPage_, &RobotLogConfigWidget::requestChanged, this, &NrvnFilterForm::onRobotPageChanged);

    auto* ok = new QPushButton(tr("Ok"));
    auto* cancel = new QPushButton(tr("Cancel"));
    ok->setObjectName("Ok");
    cancel->setObjectName("Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(robotNote_);
    layout->addLayout(buttons);
    setWindowTitle(tr("Onlineslam Log"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(460, 400);

    menu_ = new QMenu(this);
    QAction* copy = menu_->addAction(tr("Copy Text"));
    QAction* addToInclude = menu_->addAction(tr("Add to include"));

    connect(ok, &QPushButton::clicked, this, &NrvnFilterForm::onBtnOkClicked);
    connect(cancel, &QPushButton::clicked, this, &NrvnFilterForm::onBtnCancelClicked);
    connect(includeList_, &QListView::clicked, this, &NrvnFilterForm::onIncludeSourcesClicked);
    connect(all_, &QCheckBox::clicked, this, &NrvnFilterForm::onBtnAllClicked);
    connect(add, &QPushButton::clicked, this, &NrvnFilterForm::onBtnAddExcludeClicked);
    connect(includeList_, &QListView::customContextMenuRequested, this, &NrvnFilterForm::onIncludeSourceMenu);
    connect(copy, &QAction::triggered, this, &NrvnFilterForm::onCopyMenuClicked);
    connect(addToInclude, &QAction::triggered, this, &NrvnFilterForm::onAddToIncludeClicked);

    initialiseFromViewer();
}

// Three states are told apart: loaded gets a tab, busy stays hidden with its note, and neither of
// the two means the read failed and the page is dropped. After a drop the pointer is null and a
// later signal returns at once.
void NrvnFilterForm::onRobotPageChanged()
{
    if (!robotPage_) return;
    // Taken before the note is filled, while the page is still there to be asked for its text; the
    // note outlives the page.
    const bool dropped = !robotPage_->loaded() && !robotPage_->busy();
    // The index test keeps a later change signal from adding the page a second time.
    if (robotPage_->loaded() && tabs_->indexOf(robotPage_) < 0) tabs_->addTab(robotPage_, tr("Onlineslam"));
    // Not among the tabs while first read: no part of it shows.
    if (tabs_->indexOf(robotPage_) < 0) robotPage_->hide();
    if (robotPage_->saidFailure()) {
        showFailureLabel(*robotNote_, robotPage_->said(), robotPage_->saidDetails());
        robotNote_->setStyleSheet("QLabel { color: red; }");
    } else {
        robotNote_->setText(robotPage_->said());
        robotNote_->setToolTip(QString());
        robotNote_->setStyleSheet(QString());
    }
    robotNote_->setVisible(!robotPage_->said().isEmpty());
    if (dropped) {
        // Its own signal may be running: it goes once that has returned.
        robotPage_->deleteLater();
        robotPage_ = nullptr;
    }
}

// With known sources A and B and an include value of "B;C", C is added to the list, and B and C
// are checked while A is not. An empty value checks every source and the All box.
void NrvnFilterForm::initialiseFromViewer()
{
    const QStringList shownLevels = filterList(viewer_->filterValues(), levelKey);
    for (const char* name : peerLogLevelNames)
        levels_->appendRow(checkItem(QString::fromLatin1(name), shownLevels.contains(QLatin1String(name))));

    const QString include = viewer_->filterValue(includeKey);
    QStringList sources = viewer_->knownSources();
    // "null" is the marker for no source, so it must not be listed as a source of that name.
    const bool listed = !include.isEmpty() && include != QLatin1String("null");
    const QStringList entries = include.split(QLatin1Char(';'));
    if (listed) {
        for (const QString& entry : entries) {
            if (!sources.contains(entry)) sources << entry;
        }
        std::sort(sources.begin(), sources.end());
    }
    for (const QString& source : sources) includes_->appendRow(checkItem(source, include.isEmpty() || entries.contains(source)));
    all_->setChecked(include.isEmpty());

    // Splitting an empty value still yields one empty string, and so one blank row;
    // removeBlankRows at the end takes it out.
    for (const QString& source : viewer_->filterValue(excludeKey).split(QLatin1Char(';'))) {
        auto* item = new QStandardItem(source);
        item->setCheckable(false);
        item->setEditable(true);
        excludes_->appendRow(item);
    }
    excludeList_->removeBlankRows();
}

// Keeps All in step with the rows: it is checked only while each row is. setChecked does not emit
// clicked, so onBtnAllClicked does not run and overwrite the rows.
void NrvnFilterForm::onIncludeSourcesClicked(QModelIndex)
{
    bool every = true;
    for (int row = 0; row < includes_->rowCount(); ++row) every = every && includes_->item(row)->checkState() == Qt::Checked;
    all_->setChecked(every);
}

// Connected to clicked, so only the user's own click copies the box's state to the rows, not a
// setChecked from code.
void NrvnFilterForm::onBtnAllClicked()
{
    for (int row = 0; row < includes_->rowCount(); ++row) includes_->item(row)->setCheckState(all_->checkState());
}

// Only stores the values in the viewer; its tables change when the viewer reapplies the filter
// after the dialog has closed.
void NrvnFilterForm::onBtnOkClicked()
{
    QStringList levels;
    for (int row = 0; row < levels_->rowCount(); ++row) {
        if (levels_->item(row)->checkState() == Qt::Checked) levels << levels_->item(row)->text();
    }
    QString include;
    // With All checked the value stays empty instead of listing the names, so the next dialog also
    // checks sources that became known in between.
    if (!all_->isChecked()) {
        QStringList checked;
        for (int row = 0; row < includes_->rowCount(); ++row) {
            if (includes_->item(row)->checkState() == Qt::Checked) checked << includes_->item(row)->text();
        }
        // No checked row must not give an empty string, as that is read back as all sources.
        include = checked.isEmpty() ? QStringLiteral("null") : checked.join(QLatin1Char(';'));
    }
    QStringList excluded;
    for (int row = 0; row < excludes_->rowCount(); ++row) excluded << excludes_->item(row)->text();
    viewer_->setFilterValue(levelKey, levels.join(QLatin1Char(';')));
    viewer_->setFilterValue(includeKey, include);
    viewer_->setFilterValue(excludeKey, excluded.join(QLatin1Char(';')));
    accept();
}

void NrvnFilterForm::onBtnCancelClicked()
{
    reject();
}

// The trimmed text is put back into the field first, so a rejected entry stays there to be
// corrected. Blank text and an exact, case-sensitive duplicate are rejected; only an accepted
// entry clears the field.
void NrvnFilterForm::onBtnAddExcludeClicked()
{
    const QString text = excludeEntry_->realText().trimmed();
    excludeEntry_->setRealText(text);
    if (text.isEmpty() || !excludes_->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) return;
    auto* item = new QStandardItem(text);
    item->setCheckable(false);
    excludes_->appendRow(item);
    excludeEntry_->clear();
}

// The position comes in viewport coordinates, so it is mapped through the viewport and not the
// list, whose frame would shift it.
void NrvnFilterForm::onIncludeSourceMenu(const QPoint& position)
{
    PromptRunner::current().runMenu(*menu_, includeList_->viewport()->mapToGlobal(position));
}

// The selection model gives indexes in the order of selection ranges; sorting them puts the texts
// in row order.
QStringList NrvnFilterForm::selectedIncludes() const
{
    QStringList texts;
    QModelIndexList rows = includeList_->selectionModel()->selectedIndexes();
    std::sort(rows.begin(), rows.end());
    for (const QModelIndex& index : rows) texts << index.data().toString();
    return texts;
}

// Each line ends in CR LF, the last one too. With nothing selected the clipboard text becomes
// empty.
void NrvnFilterForm::onCopyMenuClicked(bool)
{
    QString text;
    for (const QString& line : selectedIncludes()) text += line + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(text);
}

void NrvnFilterForm::onAddToIncludeClicked(bool)
{
    // The page is null once the robot's configuration could not be read; the menu entry then does
    // nothing.
    if (robotPage_ == nullptr) return;
    robotPage_->includeField()->appendPlainText(selectedIncludes().join(QString()).trimmed());
}

} // namespace vemo::kairon::pilot_deck::log_view
