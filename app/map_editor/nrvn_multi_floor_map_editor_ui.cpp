/*
 * Builds the widgets of the multi-floor window in code: a row of seven buttons, the floor tabs, a
 * read-only attribute line and a status bar. setupUi creates them and stores the pointers other
 * code uses, so it must run before buttons() or any widget field is read. Stretch factors are
 * given by item position, so they depend on the order in which the items are added. Qt's parent
 * links own the widgets.
 */
#include "map_editor/nrvn_multi_floor_map_editor_ui.h"

#include "map_editor/multi_floor_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

namespace {

const QString darkStyle = QStringLiteral("background-color: rgb(48, 48, 48);");

// Captions go through multiFloorText, and icon is a file name inside the Qt resources. A fixed
// button is held at exactly 100 by 50 pixels; any other has that as its minimum and can grow with
// a longer caption.
QToolButton* button(QWidget* parent, const char* objectName, const char* caption, const char* icon, bool fixed)
{
    auto* out = new QToolButton(parent);
    out->setObjectName(objectName);
    out->setText(multiFloorText(caption));
    out->setIcon(QIcon(QString(":/NrvnPilotDeck/res/") + icon));
    out->setIconSize(QSize(32, 32));
    out->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    out->setAutoRaise(false);
    // Two short lines beside a 32-pixel icon in 100 pixels.
    QFont font = out->font();
    font.setPointSize(8);
    out->setFont(font);
    out->setMinimumSize(100, 50);
    if (fixed) {
        out->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        out->setMaximumSize(100, 50);
    }
    return out;
}

} // namespace

// The order here is also the order on screen, since setupUi fills the row from this list. A button
// left out would be missing from the row and would stay enabled while the window disables the
// others.
QList<QToolButton*> NrvnMultiFloorMapEditorUi::buttons() const
{
    return {btnSaveFile,       btnLoadFile,        btnSaveFloorMap, btnAddFloorMap,
            btnRemoveFloorMap, btnReplaceFloorMap, btnEditFloorMap};
}

void NrvnMultiFloorMapEditorUi::setupUi(QMainWindow* window)
{
    window->setObjectName("NrvnMultiFloorMapEditor");
    window->resize(831, 600);
    window->setMinimumSize(800, 600);
    window->setWindowTitle(multiFloorText("Multi-Floor Map Editor"));
    centralwidget = new QWidget(window);
    centralwidget->setObjectName("centralwidget");
    auto* outer = new QVBoxLayout(centralwidget);
    outer->setObjectName("verticalLayout_3");
    auto* column = new QVBoxLayout;
    column->setObjectName("verticalLayout");
    outer->addLayout(column);

    auto* row = new QHBoxLayout;
    row->setObjectName("horizontalLayout_2");
    // Read first so that the right margin keeps the layout's default while the other three are
    // set.
    const QMargins margins = row->contentsMargins();
    row->setContentsMargins(10, 10, margins.right(), 6);
    btnSaveFile = button(centralwidget, "btnSaveFile", "Save to\nFile", "SaveToFile.png", true);
    btnLoadFile = button(centralwidget, "btnLoadFile", "Load from\nFile", "LoadFromFile.png", true);
    btnSaveFloorMap = button(centralwidget, "btnSaveFloorMap", "Save\nFloor", "DownloadMapFromKairon.png", true);
    btnAddFloorMap = button(centralwidget, "btnAddFloorMap", "Add \nFloor", "addFloorMap.png", true);
    btnRemoveFloorMap = button(centralwidget, "btnRemoveFloorMap", "Remove\nFloor", "deleteFloorMap.png", true);
    btnReplaceFloorMap = button(centralwidget, "btnReplaceFloorMap", "Replace \nFloor", "replaceFloorMap.png", true);
    btnEditFloorMap = button(centralwidget, "btnEditFloorMap", "Edit\nFloor", "MapEditor.png", false);
    // All seven pointers must be assigned by now. The buttons become items 0 to 6 of the row and
    // the spacer after them item 7.
    for (QToolButton* each : buttons()) row->addWidget(each);
    row->addItem(new QSpacerItem(724, 45, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Covers the six fixed buttons, items 0 to 5. The edit button, item 6, keeps the default
    // stretch of 0, and the spacer gets 3, which pushes the buttons to the left. A new button
    // would shift these positions.
    for (int i = 0; i < 6; ++i) row->setStretch(i, 1);
    row->setStretch(7, 3);
    column->addLayout(row);

    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    multiMapViewWidget = new QTabWidget(centralwidget);
    multiMapViewWidget->setObjectName("multiMapViewWidget");
    multiMapViewWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    multiMapViewWidget->setStyleSheet(darkStyle);
    multiMapViewWidget->setTabShape(QTabWidget::Rounded);
    multiMapViewWidget->setIconSize(QSize(24, 24));
    // The user can drag tabs into another order, so a tab index does not identify a floor; its
    // text does.
    multiMapViewWidget->setMovable(true);
    column->addWidget(multiMapViewWidget);

    auto* attributes = new QVBoxLayout;
    attributes->setObjectName("verticalLayout_2");
    label_5 = new QLabel(multiFloorText("Attributes\uff1a"), centralwidget);
    label_5->setObjectName("label_5");
    attributes->addWidget(label_5);
    auto* line = new QHBoxLayout;
    line->setObjectName("horizontalLayout_3");
    lineEditAttrs = new QLineEdit(centralwidget);
    lineEditAttrs->setObjectName("lineEditAttrs");
    lineEditAttrs->setAutoFillBackground(false);
    lineEditAttrs->setStyleSheet(darkStyle);
    lineEditAttrs->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The window fills this line with the attributes of the current floor; it shows text and takes
    // no input.
    lineEditAttrs->setReadOnly(true);
    line->addWidget(lineEditAttrs);
    line->setStretch(0, 2);
    attributes->addLayout(line);
    attributes->setStretch(0, 1);
    attributes->setStretch(1, 1);
    column->addLayout(attributes);

    // The column holds the button row, a spacer, the tabs and the attributes as items 0 to 3. Of
    // the 19 shares, 14 go to the tabs, so they take most of the extra height.
    column->setStretch(0, 2);
    column->setStretch(1, 1);
    column->setStretch(2, 14);
    column->setStretch(3, 2);
    window->setCentralWidget(centralwidget);

    statusBar = new QStatusBar(window);
    statusBar->setObjectName("statusBar");
    window->setStatusBar(statusBar);
}

} // namespace vemo::kairon::pilot_deck
