// A command manager over the stub main-window shell in a fresh context, and
// readers of what its buttons look like: the ids on a tab page in layout order,
// the ids of each map-toolbar row, the tab titles. GUI thread.
#pragma once

#include "commands/command_manager_service.h"
#include "context/application_context.h"
#include "support/app/recording_command.h"
#include "support/app/stub_main_window_shell.h"
#include "commands/map_button.h"
#include "commands/menu_button.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class CommandManagerFixture : public testing::Test {
protected:
    // Members are destroyed after this body runs, so the services leave the context while the
    // shell and the manager still exist.
    ~CommandManagerFixture() override { context->removeAllServices(); }

    // The id given here replaces the one in the state, and a command without a text shows its id.
    static boost::shared_ptr<RecordingCommand> make(const std::string& id, RecordingCommand::State state = {})
    {
        state.id = id;
        if (state.text.empty()) state.text = id;
        return RecordingCommand::create(std::move(state));
    }

    static RecordingCommand::State menu(const std::string& category, int order)
    {
        RecordingCommand::State state;
        state.category = category;
        state.menuOrder = order;
        return state;
    }

    // Switches the menu side off and clears the category, so the command gets a toolbar button
    // only.
    static RecordingCommand::State map(int group, int order)
    {
        RecordingCommand::State state;
        state.inMenu = false;
        state.category.clear();
        state.onMap = true;
        state.mapGroup = group;
        state.mapOrder = order;
        return state;
    }

    // Spacers and nested layouts have no widget, and the cast of a null pointer gives null, so
    // they are skipped. A null layout gives an empty list.
    static std::vector<std::string> idsIn(QLayout* layout)
    {
        std::vector<std::string> ids;
        for (int i = 0; layout != nullptr && i < layout->count(); ++i) {
            if (auto* button = qobject_cast<ToolButtonBase*>(layout->itemAt(i)->widget()))
                ids.push_back(button->commandId());
        }
        return ids;
    }

    // A missing page and an empty one both give an empty list; a test that must tell them apart
    // asks categoryPage.
    std::vector<std::string> pageIds(const QString& key) const
    {
        QWidget* page = manager->categoryPage(key);
        return page != nullptr ? idsIn(page->layout()) : std::vector<std::string>{};
    }

    // A row without buttons stays in the result as an empty list, while spacers between the rows
    // are left out.
    std::vector<std::vector<std::string>> toolbarRows()
    {
        std::vector<std::vector<std::string>> rows;
        QVBoxLayout* toolbar = shell.mapToolbarLayout();
        for (int i = 0; i < toolbar->count(); ++i) {
            if (QLayout* row = toolbar->itemAt(i)->layout()) rows.push_back(idsIn(row));
        }
        return rows;
    }

    std::vector<std::string> tabTitles()
    {
        std::vector<std::string> titles;
        QTabWidget* tabs = shell.topMenuWidget();
        for (int i = 0; i < tabs->count(); ++i) titles.push_back(tabs->tabText(i).toStdString());
        return titles;
    }

    // The order of these three matters: the manager is created from the shell and the context, and
    // its handle is released before either of them.
    StubMainWindowShell shell;
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<CommandManagerService> manager = CommandManagerService::create(shell, context);
};

} // namespace vemo::kairon::pilot_deck::test
