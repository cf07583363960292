// The map editor's tools by their fixed table index. A tool's event operation
// answers the tool that is to become current, Stay keeping the current one.
#pragma once

namespace vemo::kairon::pilot_deck {

enum class MapEditorTool : int {
    Stay = 0,
    Prepare = 1,
    CameraTranslate = 2,
    CameraRotate = 3,
    SetMapOriginPoint = 4,
    SetHomeDockPosition = 5,
    SetHomeDockYaw = 6,
    EraseHomeDock = 7,
    SetRobotPosition = 8,
    SetRobotYaw = 9,
    EraserWhite = 10,
    EraserGrey = 11,
    EraserBlack = 12,
    LineWall = 13,
    CurveWall = 14,
    RectangleWall = 15,
    SelectWall = 16,
    MoveWall = 17,
    LineTrack = 18,
    CurveTrack = 19,
    SelectTrack = 20,
    MoveTrack = 21,
    NewArea = 22,
    SelectArea = 23,
    MoveArea = 24,
    AddPoi = 25,
    SelectPoi = 26,
    ErasePoi = 27,
    AddQueuePoi = 28,
};

constexpr int mapEditorToolCount = 28;

// The key of the points-of-interest editor in the map-editor-view service.
constexpr int poiEditorKey = 8;

// What the canvas finds under a widget point.
enum class MapEditorHit : int {
    None = 0,
    HomeDockBody = 1,
    HomeDockHeading = 2,
    RobotBody = 3,
    RobotHeading = 4,
    MapOrigin = 5,
};

// Which end of a line a point picks.
enum class LineEnd : int {
    None = -1,
    Both = 0,
    Start = 1,
    End = 2,
};

} // namespace vemo::kairon::pilot_deck
