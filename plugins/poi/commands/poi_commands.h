// The buttons of the "POI" tab besides the tag and manager buttons: the
// workmode toggles (create, queue, edit, change to current position, select),
// move over select, create at the robot's pose, adjust, erase and clear.
// Each answers 0 when it acted and 1 when what it needs is missing. GUI thread.
#pragma once

#include "poi/commands/poi_command.h"
#include "poi/workmodes/create_poi_workmodes.h"
#include "poi/workmodes/edit_poi_workmode.h"
#include "poi/workmodes/select_poi_workmode.h"

namespace vemo::kairon::pilot_deck {

class CreatePoiCmd : public PoiToggleCommand<CreatePoiCmd, CreatePoiWorkmode, poi_rules::robot> {
public:
    explicit CreatePoiCmd(const boost::shared_ptr<PoiPlugin>& plugin);
};

// Attaches its queue POI to the first selected POI in id order.
class CreateQueuePoiCmd : public PoiToggleCommand<CreateQueuePoiCmd, CreateQueuePoiWorkmode, poi_rules::selection> {
public:
    explicit CreateQueuePoiCmd(const boost::shared_ptr<PoiPlugin>& plugin);
    // A plain button that still toggles its workmode.
    int getButtonFlags() override { return 0; }
    int execute(boost::shared_ptr<IHistoryManager> history) override;

protected:
    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<IWorkspace>& workspace) override;

private:
    // Taken before the toggle's reset, which ends the selection.
    std::string attachedId_;
};

class EditPoiCmd : public PoiToggleCommand<EditPoiCmd, EditPoiWorkmode, poi_rules::pois> {
public:
    explicit EditPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin);

protected:
    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<IWorkspace>& workspace) override;
};

// A click on a POI moves it to the robot's pose; shares the edit workmode's id.
class EditPoiByCurrentPositionCmd
    : public PoiToggleCommand<EditPoiByCurrentPositionCmd, EditPoiWorkmode, poi_rules::pois> {
public:
    explicit EditPoiByCurrentPositionCmd(const boost::shared_ptr<PoiPlugin>& plugin);

protected:
    boost::shared_ptr<IWorkmode> createWorkmode(const boost::shared_ptr<IWorkspace>& workspace) override;
};

class SelectPoiCmd : public PoiToggleCommand<SelectPoiCmd, SelectPoiWorkmode, poi_rules::pois> {
public:
    explicit SelectPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin);
};

// Pushed over the select workmode, so the selection stays.
class MovePoiCmd : public PoiCommand<CheckableMenuCommandBase<MovePoiCmd>, poi_rules::selection> {
public:
    explicit MovePoiCmd(const boost::shared_ptr<PoiPlugin>& plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

// Never checked, though checkable.
class AdjustPoiCmd : public PoiCommand<CheckableMenuCommandBase<AdjustPoiCmd>, poi_rules::robot> {
public:
    explicit AdjustPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

class CreatePoiByCurrentPositionCmd
    : public PoiCommand<UncheckableMenuCommandBase<CreatePoiByCurrentPositionCmd>, poi_rules::robot> {
public:
    explicit CreatePoiByCurrentPositionCmd(const boost::shared_ptr<PoiPlugin>& plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

class ErasePoiCmd : public PoiCommand<UncheckableMenuCommandBase<ErasePoiCmd>, poi_rules::selection> {
public:
    explicit ErasePoiCmd(const boost::shared_ptr<PoiPlugin>& plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

// Asks before clearing.
class ClearPoiCmd : public PoiCommand<UncheckableMenuCommandBase<ClearPoiCmd>, poi_rules::pois> {
public:
    explicit ClearPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
