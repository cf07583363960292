// The application's one seam for modal asks: message boxes of any icon and
// button set, open and save file choosers, and the modal run of a dialog or a
// popup menu. Host code and plug-ins ask the installed runner instead of
// running Qt's modal loops themselves, so tests answer by script (see
// tests/support/app) and never wait in a modal loop. The Qt runner is installed
// by default. GUI thread only.
//
// A worker thread never asks here: it asks the main service's message box
// (IPilotDeckMain::popUpMessageBox) and waits on the future with a deadline,
// never while the GUI thread waits for that worker (the box needs the GUI
// thread's event loop). A main service destroyed while a box is pending breaks
// the promise, so the waiting worker gets boost::broken_promise.
#pragma once

#include <QMessageBox>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <map>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace vemo::kairon::pilot_deck {

struct MessageBoxPrompt {
    QMessageBox::Icon icon = QMessageBox::Information;
    // Shown as plain text.
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Own texts of some of the buttons.
    std::map<QMessageBox::StandardButton, QString> buttonTexts;
    QWidget* parent = nullptr;
    // Behind the box's details button, as plain text; none when empty.
    QString detailedText{};
};

struct FilePrompt {
    QWidget* parent = nullptr;
    QString caption;
    QString directory;
    // Qt's filter syntax: "Maps (*.nvcm);;All files (*)".
    QString filter;
    // The filter chosen at first; empty: the first one.
    QString selectedFilter;
    // Qt's own dialog reports the chosen filter on every platform.
    bool reportFilter = false;
    // Saving: a name without the chosen filter's extension gets it, as Qt's
    // default suffix would ("map" under "Bitmap Files (*.bmp)" => "map.bmp").
    bool appendFilterSuffix = false;
};

struct FileChoice {
    // Empty when the chooser was cancelled.
    QString path;
    QString selectedFilter;
};

class PromptRunner {
public:
    virtual ~PromptRunner();

    // The pressed button; QMessageBox::NoButton when the box was closed without one.
    virtual QMessageBox::StandardButton askMessageBox(const MessageBoxPrompt& prompt) = 0;
    // The runner's answer; a bare name that names no file names the file with the
    // chosen filter's extension where there is one (openedFilePath).
    FileChoice chooseOpenFile(const FilePrompt& prompt);
    // The runner's answer, with the filter's extension appended when the prompt asks for it.
    FileChoice chooseSaveFile(const FilePrompt& prompt);
    // QDialog::Accepted or QDialog::Rejected (or the dialog's own done() code).
    virtual int runDialog(QDialog& dialog) = 0;
    // The triggered action; null when the menu closed without one.
    virtual QAction* runMenu(QMenu& menu, const QPoint& globalPosition) = 0;

    // The installed runner.
    static PromptRunner& current();
    // Installs runner (null: the Qt runner again) and returns the one it replaces.
    static boost::shared_ptr<PromptRunner> install(boost::shared_ptr<PromptRunner> runner);

protected:
    // The chosen names as typed.
    virtual FileChoice askOpenFile(const FilePrompt& prompt) = 0;
    virtual FileChoice askSaveFile(const FilePrompt& prompt) = 0;
};

// The extension of a filter's first pattern: "PNG files (*.png)" => "png"; empty for "*".
QString filterSuffix(const QString& filter);

// The file an open chooser opens for a typed path: a name without extension that
// names no file, beside a file of that name with the filter's extension, opens
// that one (the name it was saved under): "/maps/m1" under "Maps (*.nvcm)" =>
// "/maps/m1.nvcm" when only that exists; any other path as typed.
QString openedFilePath(const QString& typed, const QString& filter);

// The prompt of every file chooser of the program: it starts in the user's
// home folder (the program folder is read-only once installed), reports the
// chosen filter, and a saved name gets that filter's extension, so the file
// is listed again under the filter it was saved with.
FilePrompt homeFilePrompt(QWidget* parent, const QString& caption, const QString& filter);

// A critical box with the single button OK, through the installed runner;
// details, when given, behind its details button.
void showCriticalMessage(QWidget* parent, const QString& title, const QString& text, const QString& details = {});
// The same as a warning box.
void showWarningMessage(QWidget* parent, const QString& title, const QString& text, const QString& details = {});
// The details of a failed file action: "/home/op/map.nvcm: Permission denied".
QString fileFailureDetails(const QString& path, const QString& reason);
// A failure's main text, then the file: "failed to open file\nFile: /home/op/a.log".
QString fileFailureText(const QString& text, const QString& path);
// A file action that failed: a critical box that keeps the action's own text,
// followed by "File: <path>" unless the text names the file, and has
// the path and the system's reason as its details.
void showFileFailure(QWidget* parent, const QString& title, const QString& text, const QString& path,
                     const QString& reason);

} // namespace vemo::kairon::pilot_deck
