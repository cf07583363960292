/*
 * Compares the registry's dependency graph, as Graphviz text, with the full expected output.
 * Services are sorted into clusters by id prefix, and those that match no group go to "utils",
 * which comes last and is written even when empty. Edges within a cluster are written inside it,
 * while edges between clusters follow after the blocks. Dotted edges stand for optional
 * dependencies and red ones for dependencies without a provider.
 */
#include "context/detail/graphviz_writer.h"

#include "context/application_context.h"
#include "sdk/context/fake_service.h"
#include "context/steady_time_provider.h"

#include <gtest/gtest.h>

namespace vemo::context::test {
namespace {

// Builds the frame shared by the cluster blocks. The body is inserted as it is, so it has to bring
// its own indentation and line ends.
std::string block(unsigned number, const std::string& label, const std::string& body)
{
    return "    subgraph cluster" + std::to_string(number) +
           " {\n        style=filled;\n        color=lightgray;\n        label=\"" + label + "\";\n" + body +
           "    }\n\n";
}

class GraphvizDumpTest : public ::testing::Test {
protected:
    boost::shared_ptr<FakeService> add(const std::string& id)
    {
        auto service = FakeService::create(id);
        context.addService(service);
        return service;
    }

    ApplicationContext context;
};

TEST_F(GraphvizDumpTest, one_service_without_groups_lands_in_utils)
{
    context.addService(system::util::SteadyTimeProvider::create());
    EXPECT_EQ(context.dumpDependencyGraph(),
              "digraph G {\n" +
                  block(0, "utils",
                        "        \"vemo.system.util.SteadyTimeProvider#0\" [shape=box, "
                        "label=\"vemo.system.util.SteadyTimeProvider#0\"];\n") +
                  "}\n");
}

TEST_F(GraphvizDumpTest, group_prefix_is_cut_from_the_label_and_the_first_list_stays)
{
    context.setServiceGroup("system", {"vemo.system."});
    // A second list for an existing group is ignored. Had it replaced the first, the label would
    // keep "system." in front of "util".
    context.setServiceGroup("system", {"vemo."});
    context.addService(system::util::SteadyTimeProvider::create());
    EXPECT_EQ(context.dumpDependencyGraph(),
              "digraph G {\n" +
                  block(0, "system",
                        "        \"vemo.system.util.SteadyTimeProvider#0\" [shape=box, "
                        "label=\"util.SteadyTimeProvider#0\"];\n") +
                  block(1, "utils", "") + "}\n");
}

TEST_F(GraphvizDumpTest, edges_inside_and_across_clusters_and_one_placeholder_per_missing_interface)
{
    context.setServiceGroup("robot", {"robot."});
    // Set after "robot" but expected as cluster 0, because clusters are ordered by group name and
    // not by the order of these calls.
    context.setServiceGroup("core", {"core."});
    auto a = add("core.a");
    auto b = FakeService::create("core.b");
    b->provides(typeid(IAlpha));
    context.addService(b);
    auto driver = add("robot.kx.kairon.driver");
    auto tool = add("tool");
    // Nothing is started in this test, so the providers are bound by hand. Declaring dependencies
    // after registration works because the services are still stopped.
    a->needs<IAlpha>("alpha").setService(b);
    b->needs<INobody>("nobody", true);
    // Cutting the group prefix alone would leave more than "driver", so the expected label also
    // checks that the middle parts of this id are dropped.
    driver->needs<IAlpha>("alpha", true).setService(b);
    tool->needs<INobody>("nobody");

    // Two services lack this interface, but its node may appear once. It is expected in "utils",
    // next to the service there that needs it; the edge from "core" crosses clusters and refers to
    // the same node from the end of the graph.
    const std::string placeholder = "\"vemo.context.test.INobody\" [shape=box, style=filled, color=\".7 .3 1.0\", "
                                    "label=\"vemo.context.test.INobody\"];\n";
    EXPECT_EQ(context.dumpDependencyGraph(),
              "digraph G {\n" +
                  block(0, "core",
                        "        \"core.a\" [shape=box, label=\"a\"];\n"
                        "        \"core.a\" -> \"core.b\";\n"
                        "        \"core.b\" [shape=box, label=\"b\"];\n") +
                  block(1, "robot", "        \"robot.kx.kairon.driver\" [shape=box, label=\"driver\"];\n") +
                  block(2, "utils",
                        "        \"tool\" [shape=box, label=\"tool\"];\n"
                        "        \"tool\" -> \"vemo.context.test.INobody\"[color=\"red\"];\n"
                        "        subgraph cluster2 {\n"
                        "            " + placeholder +
                        "        }\n") +
                  "    \"core.b\" -> \"vemo.context.test.INobody\"[style=dotted, color=\"red\"];\n"
                  "    \"robot.kx.kairon.driver\" -> \"core.b\" [style=dotted];\n"
                  "}\n");
}

TEST_F(GraphvizDumpTest, started_service_with_missing_optional_dependency_shows_a_red_edge)
{
    context.setServiceGroup("core", {"core."});
    auto relaxed = add("core.relaxed");
    relaxed->needs<INobody>("nobody", true);
    // The start succeeds and leaves the optional dependency unbound, so the edge must be red just
    // as for a service that was not started.
    ASSERT_TRUE(context.startAllServices());
    // No service in "utils" needs the interface, so its node is not nested in that block. It
    // follows the edge at the end, in a subgraph that reuses the number of "utils".
    EXPECT_EQ(context.dumpDependencyGraph(),
              "digraph G {\n" + block(0, "core", "        \"core.relaxed\" [shape=box, label=\"relaxed\"];\n") +
                  block(1, "utils", "") +
                  "    \"core.relaxed\" -> \"vemo.context.test.INobody\"[style=dotted, color=\"red\"];\n"
                  "    subgraph cluster1 {\n"
                  "        \"vemo.context.test.INobody\" [shape=box, style=filled, color=\".7 .3 1.0\", "
                  "label=\"vemo.context.test.INobody\"];\n"
                  "    }\n"
                  "}\n");
}

} // namespace
} // namespace vemo::context::test
