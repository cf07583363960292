/*
 * Checks which answers each command base template fixes by itself and that it hands back its
 * plugin. Core fills the slots common to all commands, and a small leaf class per base adds marker
 * values for the rest. The single test builds each leaf through a factory in its table row and
 * reads it back as an ICommand, so a value that no leaf overrides must come from the base.
 */
#include "host_api/commands/command_bases.h"
#include "support/app/fake_plugin.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace vemo::kairon::pilot_deck {
namespace {

// The slots every command implements itself.
template <class Base>
class Core : public Base {
public:
    // The leaves inherit this constructor through their using declarations, so each can be built
    // from a plugin pointer alone.
    explicit Core(boost::shared_ptr<plugin::IPlugin> plugin) : Base(std::move(plugin)) {}
    std::string getId() override { return "sample"; }
    std::string getName() override { return "Sample"; }
    std::string getIcon(const std::string&) override { return ""; }
    std::string getText(const std::string&) override { return ""; }
    bool isEnabled() override { return true; }
    int execute(boost::shared_ptr<IHistoryManager>) override { return 0; }
};

// What each base leaves open answers these markers, so the table tells fixed values from open ones.
constexpr int openMenuOrder = 7;
// The markers 7, 8 and 9 differ from each other and from the expected base values 100 and 255, so
// a swapped getter shows in the table.
constexpr int openMapGroup = 8;
constexpr int openMapOrder = 9;

// The leaf passes itself to its base as the template argument, with Core in between.
class CheckableRoot : public Core<CheckableCommandBase<CheckableRoot>> {
public:
    using Core::Core;
    bool isInMenu() override { return true; }
    std::string getCategory() override { return "Open"; }
    int getMenuOrder() override { return openMenuOrder; }
    bool isOnMap() override { return true; }
    int getMapGroup() override { return openMapGroup; }
    int getMapOrder() override { return openMapOrder; }
};

// Leaves getMenuOrder alone, so the 100 in its row is the base's own answer.
class UncheckableRoot : public Core<UncheckableCommandBase<UncheckableRoot>> {
public:
    using Core::Core;
    bool isInMenu() override { return true; }
    std::string getCategory() override { return "Open"; }
    bool isOnMap() override { return true; }
    int getMapGroup() override { return openMapGroup; }
    int getMapOrder() override { return openMapOrder; }
};

// One leaf serves both map bases. It overrides no menu getter, so the false, the empty category
// and the 255 in its rows come from the base. The using line spells out the full base because that
// base depends on the template parameter.
template <template <class> class Base>
class MapSide : public Core<Base<MapSide<Base>>> {
public:
    using Core<Base<MapSide<Base>>>::Core;
    bool isOnMap() override { return true; }
    int getMapGroup() override { return openMapGroup; }
    int getMapOrder() override { return openMapOrder; }
};

// Overrides nothing about the map, so not being on it and 255 for group and order are the base's
// answers.
class CheckableMenu : public Core<CheckableMenuCommandBase<CheckableMenu>> {
public:
    using Core::Core;
    bool isInMenu() override { return true; }
    std::string getCategory() override { return "Open"; }
    int getMenuOrder() override { return openMenuOrder; }
};

// Here the menu order is the base's too, besides the map values.
class UncheckableMenu : public Core<UncheckableMenuCommandBase<UncheckableMenu>> {
public:
    using Core::Core;
    bool isInMenu() override { return true; }
    std::string getCategory() override { return "Open"; }
};

struct BaseCase {
    const char* name;
    std::function<boost::shared_ptr<ICommand>(boost::shared_ptr<plugin::IPlugin>)> make;
    // 1 for the checkable bases, 0 for the others. The test also derives from it whether
    // setChecked may take effect.
    int flags;
    bool inMenu;
    const char* category;
    int menuOrder;
    bool onMap;
    int mapGroup;
    int mapOrder;
};

// The factory keeps no state, so a row can build as many commands as it needs: the test makes one
// with the plugin and one with null.
template <class T>
auto maker()
{
    return [](boost::shared_ptr<plugin::IPlugin> plugin) -> boost::shared_ptr<ICommand> {
        return boost::make_shared<T>(std::move(plugin));
    };
}

TEST(CommandBases, each_base_fixes_its_values_and_keeps_the_plugin)
{
    const BaseCase cases[] = {
        {"CheckableCommandBase", maker<CheckableRoot>(), 1, true, "Open", openMenuOrder, true, openMapGroup,
         openMapOrder},
        {"UncheckableCommandBase", maker<UncheckableRoot>(), 0, true, "Open", 100, true, openMapGroup, openMapOrder},
        {"CheckableMapCommandBase", maker<MapSide<CheckableMapCommandBase>>(), 1, false, "", 255, true, openMapGroup,
         openMapOrder},
        {"CheckableMenuCommandBase", maker<CheckableMenu>(), 1, true, "Open", openMenuOrder, false, 255, 255},
        {"UncheckableMapCommandBase", maker<MapSide<UncheckableMapCommandBase>>(), 0, false, "", 255, true,
         openMapGroup, openMapOrder},
        {"UncheckableMenuCommandBase", maker<UncheckableMenu>(), 0, true, "Open", 100, false, 255, 255},
    };
    const auto plugin = boost::make_shared<test::FakePlugin>("pilotdeck.plugin.sample", "/plugins/sample");
    for (const BaseCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto command = row.make(plugin);
        EXPECT_EQ(command->getPlugin(), plugin);
        // A command without a plugin is allowed and answers null.
        EXPECT_EQ(row.make(nullptr)->getPlugin(), nullptr);
        EXPECT_EQ(command->getButtonFlags(), row.flags);
        EXPECT_EQ(command->isInMenu(), row.inMenu);
        EXPECT_EQ(command->getCategory(), row.category);
        EXPECT_EQ(command->getMenuOrder(), row.menuOrder);
        EXPECT_EQ(command->isOnMap(), row.onMap);
        EXPECT_EQ(command->getMapGroup(), row.mapGroup);
        EXPECT_EQ(command->getMapOrder(), row.mapOrder);
        // The same for all six bases, hence no column in the table.
        EXPECT_EQ(command->getAutoRepeatDelay(), 300);
        EXPECT_EQ(command->getAutoRepeatInterval(), 300);
        EXPECT_FALSE(command->isChecked());
        command->setChecked(true);
        // Setting the check sticks only where the flags are 1. With flags 0 the call is accepted
        // and isChecked stays false.
        EXPECT_EQ(command->isChecked(), row.flags == 1);
        // The cast looks at the real object behind the ICommand pointer. The assertion after it
        // ends the test before a null service is used.
        auto* service = dynamic_cast<context::IService*>(command.get());
        ASSERT_NE(service, nullptr);
        EXPECT_TRUE(service->start());
        EXPECT_TRUE(service->stop());
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
