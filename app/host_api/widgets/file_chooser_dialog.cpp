#include "host_api/widgets/file_chooser_dialog.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

FileChooserDialog::FileChooserDialog(const FilePrompt& prompt, AcceptMode mode)
    : QFileDialog(prompt.parent, prompt.caption, prompt.directory, prompt.filter)
{
    // The chosen filter is reported on every platform by Qt's own dialog only.
    setOptions(prompt.reportFilter ? DontUseNativeDialog : Options());
    setAcceptMode(mode);
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    if (!prompt.selectedFilter.isEmpty()) selectNameFilter(prompt.selectedFilter);
    // Closer than the window's own sheet: its tool buttons' padding stays off these fixed squares.
    setStyleSheet(QStringLiteral("QToolButton { margin: 0px; padding: 0px; }"));
}

void FileChooserDialog::accept()
{
    followTypedName();
    QFileDialog::accept();
}

void FileChooserDialog::showEvent(QShowEvent* event)
{
    // Qt's widgets exist once the dialog is shown, unless the platform's own dialog stands in.
    if (acceptMode() == AcceptOpen && !followsTypedName_) {
        if (auto* typed = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            followsTypedName_ = true;
            // After Qt's own handlers, which judged the name without the suffix: its Open
            // button is judged again with it (by the private slot that greys it).
            const auto judge = [this] {
                followTypedName();
                QMetaObject::invokeMethod(this, "_q_updateOkButton");
            };
            connect(typed, &QLineEdit::textChanged, this, judge);
            connect(this, &QFileDialog::filterSelected, this, judge);
        }
    }
    fitColumnsOnce();
    QFileDialog::showEvent(event);
}

// Qt looks a typed name up with the default suffix added where it has none: the
// suffix is there only while the name opens that way.
void FileChooserDialog::followTypedName()
{
    if (acceptMode() != AcceptOpen) return;
    setDefaultSuffix({});
    const QStringList typed = selectedFiles();
    if (typed.size() == 1 && openedFilePath(typed.front(), selectedNameFilter()) != typed.front())
        setDefaultSuffix(filterSuffix(selectedNameFilter()));
}

void FileChooserDialog::fitColumnsOnce()
{
    if (details_ != nullptr) return;
    details_ = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details_ == nullptr) return;
    QHeaderView* header = details_->header();
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The rows come in from a worker thread: the columns take their widths as they do,
    // and the dialog follows once the header has laid them all out.
    connect(
        header, &QHeaderView::sectionResized, this,
        [this](int column) {
            if (column > 0) widenToColumns();
        },
        Qt::QueuedConnection);
    widenToColumns();
}

void FileChooserDialog::widenToColumns()
{
    QHeaderView& header = *details_->header();
    int missing = header.length() - details_->viewport()->width();
    if (missing <= 0 || details_->isHidden()) return;
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const int widest = shown != nullptr ? shown->availableGeometry().width() - (frameGeometry().width() - width())
                                        : width() + missing;
    const int wider = std::max(width(), std::min(width() + missing, widest));
    missing -= wider - width();
    resize(wider, height());
    if (missing <= 0) return;
    // A screen too narrow for all of it: the name column gives up what its names do not need.
    const int names = static_cast<QAbstractItemView*>(details_)->sizeHintForColumn(0);
    if (names < 0) return;
    header.resizeSection(0, std::max({names, header.sectionSizeHint(0), header.sectionSize(0) - missing}));
}

} // namespace vemo::kairon::pilot_deck
