/*
 * Loads a fixture library at run time, hands it the host's context and checks that the workmode it
 * pushes becomes current and takes a mouse press.
 */
#include "support/app/workspace_host.h"
#include "support/test_executable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

TEST(WorkspacePluginBoundary, a_library_loaded_like_a_plug_in_finds_the_workspace_and_pushes_its_workmode)
{
    WorkspaceHost host;
    // RTLD_NOW makes a missing symbol fail here instead of at a later call, and RTLD_LOCAL keeps
    // the library's own symbols from serving others.
    void* library = dlopen(pilotdeck::test::besideTestExecutable(WORKSPACE_FIXTURE_PLUGIN).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto push = reinterpret_cast<bool (*)(context::IContext*)>(dlsym(library, "pushFixtureWorkmode"));
    ASSERT_NE(push, nullptr) << dlerror();

    EXPECT_TRUE(push(host.context.get()));
    ASSERT_NE(host.workspace->currentWorkmode(), nullptr);
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), "fixture.workmode");
    EXPECT_TRUE(host.press(Qt::LeftButton, {1, 1}));

    // Its objects go before its code does.
    host.workspace->popWorkmode();
    dlclose(library);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
