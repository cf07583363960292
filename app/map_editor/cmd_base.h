// The map editor's tool base and the artifact tools' shared part. Every event
// operation answers the tool to become current (Stay: the current one stays);
// the defaults pan the view on a right drag and otherwise only note the press
// point. The select and move tools hand the selection over between them.
// GUI thread.
#pragma once

#include "map_editor/nrvn_map_editor_frm_cmd_mgr.h"

namespace vemo::kairon::pilot_deck {

class NrvnMapEditorFrmCmdMgr::CmdBase {
public:
    explicit CmdBase(NrvnMapEditorFrmCmdMgr& owner) : owner_(owner) {}
    virtual ~CmdBase();

    // Check and uncheck the tool's button when it is checkable.
    virtual void activate();
    virtual void deactivate();
    virtual MapEditorTool mouseMove();
    virtual MapEditorTool leftPress();
    virtual MapEditorTool rightPress();
    virtual MapEditorTool middlePress();
    virtual MapEditorTool leftRelease() { return MapEditorTool::Stay; }
    virtual MapEditorTool rightRelease() { return MapEditorTool::Stay; }
    virtual MapEditorTool middleRelease() { return MapEditorTool::Stay; }
    // The canvas zooms on the wheel itself and never forwards it.
    virtual MapEditorTool wheel() { return MapEditorTool::Stay; }

    void setButton(QAbstractButton* button) { button_ = button; }
    QAbstractButton* button() const { return button_; }
    QPoint pressPoint() const { return pressPoint_; }

protected:
    NrvnMapEditorFrmCmdMgr& owner() const { return owner_; }
    void notePress() { pressPoint_ = owner_.currentPosition(); }

private:
    NrvnMapEditorFrmCmdMgr& owner_;
    QPoint pressPoint_;
    QAbstractButton* button_ = nullptr;
};

// A tool over walls (kind 0), tracks (1) or the areas of one usage. A left
// drag runs from dragStart to dragEnd, repainting the canvas as it goes.
class NrvnMapEditorFrmCmdMgr::ArtifactCmd : public CmdBase {
public:
    ArtifactCmd(NrvnMapEditorFrmCmdMgr& owner, MapEditorTool index) : CmdBase(owner), index_(index) {}

    MapEditorTool leftPress() override;
    MapEditorTool mouseMove() override;

    int kind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }
    MapEditorTool index() const { return index_; }

private:
    int kind_ = 0;
    const MapEditorTool index_;
};

// Starts with an empty selection and parks it for a following move tool; a
// click toggles what lies under it, a rubber band adds what lies inside.
class NrvnMapEditorFrmCmdMgr::CmdSelectArtifact : public ArtifactCmd {
public:
    using ArtifactCmd::ArtifactCmd;
    void activate() override;
    void deactivate() override;
    MapEditorTool leftRelease() override;
};

// Takes the parked selection over, drags it whole or by one end, and leaves
// nothing selected.
class NrvnMapEditorFrmCmdMgr::CmdMoveArtifact : public ArtifactCmd {
public:
    using ArtifactCmd::ArtifactCmd;
    void activate() override;
    void deactivate() override;
    MapEditorTool mouseMove() override;
    MapEditorTool leftRelease() override;
};

} // namespace vemo::kairon::pilot_deck
