/*
 * Writes the explore grid to a text file and reads one back in place of the edited map. Reading
 * parses the whole file before it touches the model, so a refused file costs nothing. Only then
 * does it ask which layers to keep, reset the others, merge the new cells, zero the pose and
 * refresh the widgets and canvas.
 */
#include "map_editor/nrvn_map_editor_form.h"

#include "map_editor/map_editor_text.h"
#include "map_editor/map_text_file.h"
#include "map_editor/nrvn_reset_map_layers_dialog.h"
#include "views/nrvn_map_editor_map_view.h"
#include "widgets/prompt_runner.h"

#include <QFile>
#include <QSaveFile>

namespace vemo::kairon::pilot_deck {

void NrvnMapEditorForm::showResetMapLayersDialog()
{
    NrvnResetMapLayersDialog dialog(this);
    // Cancel adds no layer but does not stop the caller: a load still goes on to its reset.
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return;
    for (const RobotMapItem code : dialog.checkedLayers()) reservedLayers_.insert(code);
}

void NrvnMapEditorForm::resetKeepingReservedLayers()
{
    dataModel_->data().reset(reservedLayers_);
    // The choice holds for one reset; left in place, it would also spare these layers at the next
    // one.
    reservedLayers_.clear();
}

bool NrvnMapEditorForm::writeMapTextFile(const QString& path)
{
    const std::string text = formatMapText(dataModel_->data().exploreMap);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write counts as failure, and cancelling keeps the partial text from replacing the
    // old file.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool NrvnMapEditorForm::readMapTextFile(const QString& path, QString& error)
{
    error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = mapEditorText("Cannot open the file : ") + path;
        return false;
    }
    // Mapped rather than copied: a map file runs to tens of megabytes.
    const qint64 size = file.size();
    // An empty file cannot be mapped, so it reaches the parser as zero bytes; readAll steps in
    // when mapping fails.
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray read = size > 0 && mapped == nullptr ? file.readAll() : QByteArray();
    const char* bytes = mapped != nullptr ? reinterpret_cast<const char*>(mapped) : read.constData();
    const size_t length = mapped != nullptr ? static_cast<size_t>(size) : static_cast<size_t>(read.size());
    MapTextGrid grid;
    if (const char* refusal = parseMapText(bytes, length, grid)) {
        error = mapEditorText(refusal);
        return false;
    }
    file.close();

    showResetMapLayersDialog();
    resetKeepingReservedLayers();
    auto& data = dataModel_->data();
    // Clears the grid even if its layer was reserved, so old cells never mix with the loaded ones.
    data.exploreMap.clear();
    // A cell size too small to place a cell leaves the grid empty.
    if (grid.resolution >= 1.1920929e-7f)
        data.exploreMap.mergeCells(grid.x, grid.y, grid.resolution, static_cast<int32_t>(grid.columns),
                                   static_cast<int32_t>(grid.rows), grid.cells.data());
    data.pose.x = 0;
    data.pose.y = 0;
    data.pose.yaw = 0;
    syncFromModel();
    ui_.nrvnMapView->reload();
    ui_.nrvnMapView->resetView();
    return true;
}

} // namespace vemo::kairon::pilot_deck
