// A host command whose fixed looks come from one row of its family's table:
// id, name, button text (also the tool tip), icon and both placements (a tab
// puts it in the menu, a map group below 255 on the map toolbar). The row's
// text is translated in the "QObject" context on every call; "\n" breaks the
// button text. Over one of the bases of command_bases.h, which still decides
// the flags and the checked state:
//   class GoHomeCommand : public RowCommand<UncheckableMenuCommandBase<GoHomeCommand>> { ... };
// GUI thread.
#pragma once

#include "host_api/commands/command_environment.h"

#include <QCoreApplication>
#include <QString>

#include <string>

namespace vemo::kairon::pilot_deck {

using CommandContextPtr = boost::shared_ptr<context::IContext>;

// Rows are constants of the command families; the side a command is not
// placed on keeps the conventional 255 (and no tab, "").
struct CommandRow {
    const char* id;
    const char* name;
    const char* text;
    const char* icon;
    const char* category;
    int menuOrder;
    int mapGroup;
    int mapOrder;
};

constexpr CommandRow menuRow(const char* id, const char* name, const char* text, const char* icon,
                             const char* category, int order)
{
    return {id, name, text, icon, category, order, 255, 255};
}

constexpr CommandRow mapRow(const char* id, const char* name, const char* text, const char* icon, int group,
                            int order)
{
    return {id, name, text, icon, "", 255, group, order};
}

inline std::string translatedText(const char* text)
{
    return QCoreApplication::translate("QObject", text).toStdString();
}

template <class Base>
class RowCommand : public Base {
public:
    std::string getId() override { return row_.id; }
    std::string getName() override { return row_.name; }
    bool isInMenu() override { return *row_.category != '\0'; }
    bool isOnMap() override { return row_.mapGroup != 255; }
    std::string getCategory() override { return row_.category; }
    int getMenuOrder() override { return row_.menuOrder; }
    int getMapGroup() override { return row_.mapGroup; }
    int getMapOrder() override { return row_.mapOrder; }
    std::string getIcon(const std::string&) override { return row_.icon; }
    std::string getText(const std::string&) override { return translatedText(row_.text); }

protected:
    RowCommand(const CommandRow& row, CommandContextPtr context)
        : row_(row), environment_(std::move(context))
    {
    }
    // A plug-in's command: getPlugin answers the plug-in, so icons resolve in its folder.
    RowCommand(const CommandRow& row, CommandContextPtr context, boost::shared_ptr<plugin::IPlugin> plugin)
        : Base(std::move(plugin)), row_(row), environment_(std::move(context))
    {
    }

    const CommandRow& row() const { return row_; }
    const CommandEnvironment& environment() const { return environment_; }

private:
    const CommandRow& row_;
    const CommandEnvironment environment_;
};

} // namespace vemo::kairon::pilot_deck
