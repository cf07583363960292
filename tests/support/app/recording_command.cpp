/*
 * Answers each command call from the stored state after passing through count, which tallies the
 * call and may throw. Calls that change or trigger something also add a journal line. Because
 * count comes first, a scripted failure leaves a tally but no journal line, no state change and no
 * answer.
 */
#include "support/app/recording_command.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

namespace vemo::kairon::pilot_deck::test {
namespace {

std::string eventText(const CommandButtonEvent& event)
{
    return std::to_string(event.button) + " " + std::to_string(event.buttons);
}

} // namespace

boost::shared_ptr<RecordingCommand> RecordingCommand::create(State state)
{
    return boost::make_shared<RecordingCommand>(std::move(state));
}

RecordingCommand::RecordingCommand(State state) : state_(std::move(state)) {}

int RecordingCommand::calls(const std::string& name) const
{
    // Looked up without inserting, so a name with no tally gives 0 and adds no entry.
    const auto found = calls_.find(name);
    return found != calls_.end() ? found->second : 0;
}

void RecordingCommand::count(const char* name)
{
    ++calls_[name];
    // The set is read on each call, so a test can add or erase a name between calls to start or
    // stop the failure.
    if (throwing_.count(name) != 0) throw std::runtime_error(std::string("scripted failure of ") + name);
}

boost::shared_ptr<plugin::IPlugin> RecordingCommand::getPlugin()
{
    count("getPlugin");
    return state_.plugin;
}

std::string RecordingCommand::getId()
{
    count("getId");
    return state_.id;
}

std::string RecordingCommand::getName()
{
    count("getName");
    // The name is the id again; State has no separate one.
    return state_.id;
}

bool RecordingCommand::isInMenu()
{
    count("isInMenu");
    return state_.inMenu;
}

std::string RecordingCommand::getCategory()
{
    count("getCategory");
    return state_.category;
}

int RecordingCommand::getMenuOrder()
{
    count("getMenuOrder");
    return state_.menuOrder;
}

bool RecordingCommand::isOnMap()
{
    count("isOnMap");
    return state_.onMap;
}

int RecordingCommand::getMapGroup()
{
    count("getMapGroup");
    return state_.mapGroup;
}

int RecordingCommand::getMapOrder()
{
    count("getMapOrder");
    return state_.mapOrder;
}

int RecordingCommand::getButtonFlags()
{
    count("getButtonFlags");
    return state_.buttonFlags;
}

bool RecordingCommand::isChecked()
{
    count("isChecked");
    return state_.checked;
}

void RecordingCommand::setChecked(const bool& checked)
{
    count("setChecked");
    // to_string turns the bool into 1 or 0, giving "setChecked 1".
    journal_.push_back("setChecked " + std::to_string(checked));
    state_.checked = checked;
}

std::string RecordingCommand::getIcon(const std::string&)
{
    count("getIcon");
    // The same icon is returned for any key.
    return state_.icon;
}

std::string RecordingCommand::getText(const std::string& key)
{
    // Tooltips are counted, and can be made to throw, apart from the other keys, which share
    // "getText" and one text.
    count(key == "tooltip" ? "getText tooltip" : "getText");
    return key == "tooltip" ? state_.tooltip : state_.text;
}

bool RecordingCommand::isEnabled()
{
    count("isEnabled");
    return state_.enabled;
}

int RecordingCommand::execute(boost::shared_ptr<IHistoryManager> history)
{
    count("execute");
    // Tells whether the caller passed a history manager; the manager itself is not used.
    journal_.push_back(history ? "execute history" : "execute none");
    return 0;
}

int RecordingCommand::getAutoRepeatDelay()
{
    count("getAutoRepeatDelay");
    return state_.autoRepeatDelay;
}

int RecordingCommand::getAutoRepeatInterval()
{
    count("getAutoRepeatInterval");
    return state_.autoRepeatInterval;
}

void RecordingCommand::onPressed(const CommandButtonEvent& event)
{
    count("onPressed");
    journal_.push_back("onPressed " + eventText(event));
}

void RecordingCommand::onReleased(const CommandButtonEvent& event)
{
    count("onReleased");
    journal_.push_back("onReleased " + eventText(event));
}

} // namespace vemo::kairon::pilot_deck::test
