// The installed version's release notes, read from the program folder's
// "media/info/lang/" (the file name is translatable, one per language), and
// the switch "show release notes after each update" ("release_note_enable",
// absent means on). A missing file is shown as such, not as an error. GUI thread.
#pragma once

#include <QDialog>

class QCheckBox;
class QTextEdit;

namespace vemo::kairon::pilot_deck {

class NrvnReleaseNoteDlg : public QDialog {
    Q_OBJECT

public:
    NrvnReleaseNoteDlg(QWidget* parent, const QString& programFolder);

    // The notes file of the current interface language.
    static QString notesPath(const QString& programFolder);

public slots:
    void onchkBoxShowClicked();

private:
    QTextEdit* notes_ = nullptr;
    QCheckBox* show_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
