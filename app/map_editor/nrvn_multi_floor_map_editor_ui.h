// Every child widget of the multi-floor map editor window, built in code with
// the object names, texts (context "NrvnMultiFloorMapEditor"), icons and
// layout of the window's form. GUI thread.
#pragma once

#include <QList>

class QLabel;
class QLineEdit;
class QMainWindow;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QWidget;

namespace vemo::kairon::pilot_deck {

struct NrvnMultiFloorMapEditorUi {
    void setupUi(QMainWindow* window);
    // The seven buttons in row order.
    QList<QToolButton*> buttons() const;

    QWidget* centralwidget = nullptr;
    QToolButton* btnSaveFile = nullptr;
    QToolButton* btnLoadFile = nullptr;
    QToolButton* btnSaveFloorMap = nullptr;
    QToolButton* btnAddFloorMap = nullptr;
    QToolButton* btnRemoveFloorMap = nullptr;
    QToolButton* btnReplaceFloorMap = nullptr;
    QToolButton* btnEditFloorMap = nullptr;
    QTabWidget* multiMapViewWidget = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* lineEditAttrs = nullptr;
    QStatusBar* statusBar = nullptr;
};

} // namespace vemo::kairon::pilot_deck
