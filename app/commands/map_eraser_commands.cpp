/*
 * Defines three eraser toggles that differ only in their row and cell value. MapEraserCommand
 * keeps the value and sets it on each eraser workmode it creates.
 */
#include "commands/map_eraser_commands.h"

namespace vemo::kairon::pilot_deck {
namespace {

using Eraser = MapEraserWorkmode;

// The id is derived from the cell value, so a row and its constructor below must use the same
// constant; otherwise one colour's button would paint another's value.
const CommandRow blackRow = menuRow(Eraser::commandOf(Eraser::black), "Map Eraser Black", "Map Eraser\nBlack",
                                    ":/NrvnPilotDeck/res/MapEraser_Black.png", "SLAM", 15);
const CommandRow greyRow = menuRow(Eraser::commandOf(Eraser::grey), "Map Eraser Grey", "Map Eraser\nGrey",
                                   ":/NrvnPilotDeck/res/MapEraser_Gray.png", "SLAM", 14);
const CommandRow whiteRow = menuRow(Eraser::commandOf(Eraser::white), "Map Eraser White", "Map Eraser\nWhite",
                                    ":/NrvnPilotDeck/res/MapEraser_White.png", "SLAM", 13);

} // namespace

MapEraserBlackCommand::MapEraserBlackCommand(CommandContextPtr context)
    : MapEraserCommand(blackRow, Eraser::black, std::move(context))
{
}

MapEraserGreyCommand::MapEraserGreyCommand(CommandContextPtr context)
    : MapEraserCommand(greyRow, Eraser::grey, std::move(context))
{
}

MapEraserWhiteCommand::MapEraserWhiteCommand(CommandContextPtr context)
    : MapEraserCommand(whiteRow, Eraser::white, std::move(context))
{
}

} // namespace vemo::kairon::pilot_deck
