/*
 * Joins the view and the tool manager for tests and implements the tool that journals its calls.
 * The constructor initializes the view before giving it the manager, and the destructor shuts it
 * down before the manager goes.
 */
#include "support/app/editor_tool_host.h"

#include <boost/make_shared.hpp>
#include <QMouseEvent>

namespace vemo::kairon::pilot_deck::test {

EditorToolHost::EditorToolHost() : manager(*this, service)
{
    view.initialize(model.get());
    view.setToolManager(&manager);
}

EditorToolHost::~EditorToolHost()
{
    // Must happen here, as the manager is destroyed right after this body while the view, in the
    // base class, outlives it.
    view.shutdown();
}

boost::shared_ptr<EditorToolHost::ScriptedTool> EditorToolHost::script(MapEditorTool index)
{
    auto tool = boost::make_shared<ScriptedTool>(manager, static_cast<int>(index), journal);
    manager.installTool(index, tool);
    return tool;
}

QMouseEvent EditorToolHost::mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    return QMouseEvent(type, QPointF(at), button, held, Qt::NoModifier);
}

void EditorToolHost::ScriptedTool::activate()
{
    journal_->push_back(std::to_string(index_) + " activate");
    CmdBase::activate();
}

void EditorToolHost::ScriptedTool::deactivate()
{
    journal_->push_back(std::to_string(index_) + " deactivate");
    CmdBase::deactivate();
}

MapEditorTool EditorToolHost::ScriptedTool::mouseMove()
{
    // The base's handling runs first, then the scripted answer replaces whatever it would have
    // returned.
    CmdBase::mouseMove();
    return noted("mouseMove");
}

MapEditorTool EditorToolHost::ScriptedTool::leftPress()
{
    CmdBase::leftPress();
    return noted("leftPress");
}

MapEditorTool EditorToolHost::ScriptedTool::noted(const std::string& operation)
{
    journal_->push_back(std::to_string(index_) + " " + operation);
    // Looked up with find, so an operation without a script yields Stay and adds no entry.
    const auto found = answers_.find(operation);
    return found == answers_.end() ? MapEditorTool::Stay : found->second;
}

} // namespace vemo::kairon::pilot_deck::test
