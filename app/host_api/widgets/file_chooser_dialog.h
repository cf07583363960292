// Qt's own file dialog as the Qt prompt runner opens it. Its columns read
// whole: the size, type and date columns take their texts' width and the
// dialog widens to show them beside the name, up to its screen's width, past
// which the name column gives up what its names do not need. Its
// tool buttons draw their icons whatever style sheet the window it belongs to
// carries: Qt gives them fixed squares, which a padding meant for a tool's own
// buttons leaves a few pixels. An opened bare name opens the file it names
// with the chosen filter's extension (openedFilePath), and its Open button
// takes such a name. GUI thread.
#pragma once

#include "host_api/widgets/prompt_runner.h"

#include <QFileDialog>

class QTreeView;

namespace vemo::kairon::pilot_deck {

class FileChooserDialog : public QFileDialog {
public:
    FileChooserDialog(const FilePrompt& prompt, AcceptMode mode);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followTypedName();
    void fitColumnsOnce();
    void widenToColumns();

    bool followsTypedName_ = false;
    QTreeView* details_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
