/*
 * Holds the tab style sheet and applies the common window flags, icon, title and size to a dialog
 * passed in.
 */
#include "framegrabber/dialogs/dialog_look.h"

#include <QDialog>
#include <QIcon>

namespace vemo::kairon::pilot_deck {

const char* const connectDialogTabStyle =
    "QTabBar::tab { background-color: rgb(45, 45, 45); padding: 2px 2px 2px 2px; border-bottom: 4px solid rgb(45, "
    "45, 45); margin: 0px 5px 5px 5px;  }QTabBar::tab:hover{ border-bottom: 3px solid #007acc; "
    "}QTabBar::tab:selected{ border-bottom: 3px solid #007acc;  }";

void frameConnectDialog(QDialog& dialog, const char* title, int width, int height)
{
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setWindowIcon(QIcon(":/FrameGrabber/res/Connect.png"));
    // Translated at run time in the QDialog context, so callers pass the source text, marked with
    // QT_TRANSLATE_NOOP("QDialog", ...).
    dialog.setWindowTitle(QDialog::tr(title));
    dialog.resize(width, height);
}

} // namespace vemo::kairon::pilot_deck
