/*
 * Stores the robot data and front ends of a call before note runs its hook and writes the journal
 * line, so a hook sees the current call in those lists but not yet in the journal.
 */
#include "recording_layer.h"

namespace vemo::kairon::pilot_deck::test {

// An empty name falls back to id_, which works because id_ is declared, and so initialised, before
// name_.
RecordingLayer::RecordingLayer(std::string id, std::shared_ptr<Journal> journal, std::string name)
    : id_(std::move(id)), name_(name.empty() ? id_ : std::move(name)),
      journal_(journal ? std::move(journal) : std::make_shared<Journal>())
{
}

RecordingLayer::~RecordingLayer()
{
    if (destroyed_) *destroyed_ = true;
}

void RecordingLayer::attachRobot(IRobotData* data, FrontEnd* frontEnd)
{
    robotData_.push_back(data);
    frontEnds_.push_back(frontEnd);
    note(Call::Attach, "attach");
}

void RecordingLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    robotData_.push_back(data);
    frontEnds_.push_back(frontEnd);
    note(Call::Update, "update");
}

std::vector<ILayer::Object3DPtr> RecordingLayer::objects(FrontEnd* frontEnd)
{
    frontEnds_.push_back(frontEnd);
    note(Call::Objects, "objects");
    // Looked up after the hook has run, so a script changed there already counts for this call; no
    // script gives no objects.
    const auto found = scripts_.find(frontEnd);
    return found == scripts_.end() ? std::vector<Object3DPtr>() : found->second;
}

void RecordingLayer::removeRobotObjects(FrontEnd* frontEnd)
{
    frontEnds_.push_back(frontEnd);
    note(Call::Remove, "remove");
}

void RecordingLayer::clearObjects()
{
    note(Call::Clear, "clear");
}

void RecordingLayer::paintOverlay(IRobotData* data, ILayer2dPainter*)
{
    robotData_.push_back(data);
    note(Call::Paint, "paint");
}

void RecordingLayer::note(Call call, const char* word)
{
    const auto hook = hooks_.find(call);
    if (hook != hooks_.end()) hook->second();
    journal_->push_back(id_ + " " + word);
}

} // namespace vemo::kairon::pilot_deck::test
