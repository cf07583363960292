/*
 * Edits the lidar aperture list, with the table itself as the only store of the rows. show fills
 * the table from a configuration and read collects it again, while two line edits hold a draft
 * that reaches the table only through add or modify. Picking a row copies it into the draft. add,
 * modify and remove change the table, then reset the draft and mark the item as set; show and read
 * leave that mark alone.
 */
#include "config_tool/form/config_aperture_list.h"

#include "config_tool/form/config_table_cells.h"
#include "config_tool/form/config_unit_texts.h"
#include "config_tool/plugin/nrvn_config_tool_form.h"

#include "ui_nrvn_config_tool_form.h"

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

const char* const aperturesItemKey = "lidar.aperture";

} // namespace

ConfigApertureList::ConfigApertureList(Ui::NrvnConfigToolForm& ui, ConfigItemSet& selectedItems,
                                       std::function<bool(const char* key)> mayShowButtons)
    : ui_(ui), selectedItems_(selectedItems), mayShowButtons_(std::move(mayShowButtons))
{
}

void ConfigApertureList::show(const std::vector<ApertureRange>& apertures)
{
    QTableWidget& table = *ui_.tableLidarAperturesList;
    table.clearContents();
    table.setRowCount(static_cast<int>(apertures.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        NrvnConfigToolForm::setAngleItem(tableCell(table, row, 0), apertures[static_cast<size_t>(row)].start);
        NrvnConfigToolForm::setAngleItem(tableCell(table, row, 1), apertures[static_cast<size_t>(row)].size);
    }
}

// Takes the cell values in row order; a draft still in the line edits is not included.
void ConfigApertureList::read(std::vector<ApertureRange>& out) const
{
    const QTableWidget& table = *ui_.tableLidarAperturesList;
    out.clear();
    for (int row = 0; row < table.rowCount(); ++row)
        out.push_back({tableCellValue(table, row, 0).toDouble(), tableCellValue(table, row, 1).toDouble()});
}

// The selection and draft are cleared in any case; only the button switch depends on
// mayShowButtons_.
void ConfigApertureList::resetEditor()
{
    selectedRow_ = -1;
    if (mayShowButtons_(aperturesItemKey))
        showListEditorButtons(*ui_.btnLidarAddAperture, *ui_.btnLidarModifyAperture, *ui_.btnLidarDeleteAperture,
                              false);
    ui_.tableLidarAperturesList->clearSelection();
    ui_.lnedtLidarApertureRangeStart->setText(QStringLiteral("0"));
    ui_.lnedtLidarApertureRangeSize->setText(QStringLiteral("0"));
}

// The upper bound matters because show can refill the table while the remembered index stays:
// index 3 is refused once only 2 rows remain.
bool ConfigApertureList::hasSelectedRow() const
{
    return selectedRow_ >= 0 && selectedRow_ < ui_.tableLidarAperturesList->rowCount();
}

void ConfigApertureList::selectionChanged()
{
    QTableWidget& table = *ui_.tableLidarAperturesList;
    selectedRow_ = firstSelectedRow(table);
    if (!hasSelectedRow()) {
        resetEditor();
        return;
    }
    const int row = selectedRow_;
    ui_.lnedtLidarApertureRangeStart->setText(numberText(tableCellValue(table, row, 0).toDouble()));
    ui_.lnedtLidarApertureRangeSize->setText(numberText(tableCellValue(table, row, 1).toDouble()));
    if (mayShowButtons_(aperturesItemKey))
        showListEditorButtons(*ui_.btnLidarAddAperture, *ui_.btnLidarModifyAperture, *ui_.btnLidarDeleteAperture,
                              true);
}

void ConfigApertureList::fillRow(int row)
{
    QTableWidget& table = *ui_.tableLidarAperturesList;
    NrvnConfigToolForm::setAngleItem(tableCell(table, row, 0), ui_.lnedtLidarApertureRangeStart->text().toDouble());
    NrvnConfigToolForm::setAngleItem(tableCell(table, row, 1), ui_.lnedtLidarApertureRangeSize->text().toDouble());
}

void ConfigApertureList::add()
{
    QTableWidget& table = *ui_.tableLidarAperturesList;
    table.insertRow(table.rowCount());
    // With 2 rows, insertRow(2) appends and the count becomes 3, so the new row is 2. Fill it
    // before resetEditor, which overwrites both texts with "0".
    fillRow(table.rowCount() - 1);
    resetEditor();
    selectedItems_.insert(aperturesItemKey);
}

void ConfigApertureList::modify()
{
    if (!hasSelectedRow())
        return;
    // Must precede resetEditor, which sets selectedRow_ to -1 and discards the draft.
    fillRow(selectedRow_);
    resetEditor();
    selectedItems_.insert(aperturesItemKey);
}

void ConfigApertureList::remove()
{
    if (!hasSelectedRow())
        return;
    ui_.tableLidarAperturesList->removeRow(selectedRow_);
    resetEditor();
    selectedItems_.insert(aperturesItemKey);
}

} // namespace vemo::kairon::pilot_deck
