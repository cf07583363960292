// A checkable menu command that pauses and resumes one SLAM function of the
// robot and shows what the robot reports: checked while the function's bit of
// the controller flags is clear (paused). A press sends enable = the stored
// flag (a paused function resumes, a running one pauses) and inverts the flag
// at once; the next refresh takes the robot's state again. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/row_command.h"
#include "host_api/controller/data_model/i_robot_data.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck {

// The bits of IRobotData::getCtrlFlags; a set bit means the function runs.
struct CtrlFlag {
    enum Value : uint32_t { Mapping = 1, Localization = 2, UwbMapping = 4, LoopClosure = 8 };
};

template <class T>
class FlagToggleCommand : public RowCommand<CheckableMenuCommandBase<T>> {
public:
    // Without robot data (never asked then) the stored flag.
    bool isChecked() override
    {
        if (const IRobotData* data = this->environment().robotData())
            this->setChecked((data->getCtrlFlags() & bit_) == 0);
        return CheckableMenuCommandBase<T>::isChecked();
    }

    int execute(boost::shared_ptr<IHistoryManager>) override
    {
        const bool enable = CheckableMenuCommandBase<T>::isChecked();
        if (!send(enable)) return 1;
        this->setChecked(!enable);
        return 0;
    }

protected:
    FlagToggleCommand(const CommandRow& row, uint32_t bit, CommandContextPtr context)
        : RowCommand<CheckableMenuCommandBase<T>>(row, std::move(context)), bit_(bit)
    {
    }

    // Sends the request; false when the workspace or the controller is missing.
    virtual bool send(bool enable) = 0;

private:
    const uint32_t bit_;
};

} // namespace vemo::kairon::pilot_deck
