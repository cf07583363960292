/*
 * Builds the dump in two rounds over the same services. The first writes a block per group with
 * its nodes and the edges that stay inside it; the second adds the edges that cross groups. Both
 * sort ids and interface names into groups through clusterOf, and share the cluster numbers and
 * the set of placeholders already drawn.
 */
#include "context/detail/graphviz_writer.h"

#include "context/i_service_dependency.h"
#include "context/type_name.h"

namespace vemo::context::detail {
namespace {

const char* const kUtils = "utils";

void eraseAll(std::string& text, const std::string& part)
{
    // An empty part would be found at the same place forever, so the loop below would not end.
    if (part.empty()) {
        return;
    }
    // The search resumes at the same position because the erase has moved the following text
    // there.
    for (std::string::size_type at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

GraphvizWriter::GraphvizWriter(const Groups& groups, const Services& services)
    : groups_(groups), services_(services)
{
}

std::string GraphvizWriter::write()
{
    out_ << "digraph G {\n";
    unsigned number = 0;
    for (const auto& group : groups_) {
        // The number is set before the block is written, since the block and its placeholders use
        // it.
        clusterNumbers_[group.first] = number++;
        writeClusterBlock(group.first);
    }
    // clusterOf falls back to this group, so it needs a block even when nobody named it; a named
    // one was written above.
    if (groups_.count(kUtils) == 0) {
        clusterNumbers_[kUtils] = number;
        writeClusterBlock(kUtils);
    }
    for (const auto& service : services_) {
        std::string reference = clusterOf(service->getServiceId()).name;
        for (const IServiceDependency* dependency : service->getDependencies()) {
            writeEdge("    ", *service, *dependency, reference, false);
        }
    }
    out_ << "}\n";
    return out_.str();
}

// The first match wins, by group name and then by prefix order, not the longest prefix. With
// groups "a" {"kx."} and "b" {"kx.kairon."}, "kx.kairon.Clock" lands in "a" with the label
// "kairon.Clock".
GraphvizWriter::Cluster GraphvizWriter::clusterOf(const std::string& text) const
{
    for (const auto& group : groups_) {
        for (const std::string& prefix : group.second) {
            if (text.compare(0, prefix.size(), prefix) == 0) {
                std::string label = text;
                eraseAll(label, prefix);
                // The longer part goes first; removing "kx." before it would leave "kairon."
                // behind.
                eraseAll(label, "kx.kairon.");
                eraseAll(label, "kx.");
                return {group.first, label};
            }
        }
    }
    return {kUtils, text};
}

void GraphvizWriter::writeClusterBlock(const std::string& group)
{
    out_ << "    subgraph cluster" << clusterNumbers_[group] << " {\n"
         << "        style=filled;\n"
         << "        color=lightgray;\n"
         << "        label=" << quoted(group) << ";\n";
    for (const auto& service : services_) {
        std::string id = service->getServiceId();
        Cluster cluster = clusterOf(id);
        if (cluster.name != group) {
            continue;
        }
        out_ << "        " << quoted(id) << " [shape=box, label=" << quoted(cluster.label) << "];\n";
        for (const IServiceDependency* dependency : service->getDependencies()) {
            writeEdge("        ", *service, *dependency, group, true);
        }
    }
    out_ << "    }\n\n";
}

void GraphvizWriter::writeEdge(const std::string& indent, const IService& service,
                               const IServiceDependency& dependency, const std::string& reference,
                               bool inside)
{
    boost::shared_ptr<IService> bound = dependency.getService();
    // An unbound dependency points at the interface's type name in place of a service id.
    std::string target = bound ? bound->getServiceId() : getTypeName(dependency.getServiceType());
    Cluster cluster = clusterOf(target);
    // The reference is the source's own group in both rounds, so each edge passes this test in
    // just one of them.
    if ((cluster.name == reference) != inside) {
        return;
    }
    out_ << indent << quoted(service.getServiceId()) << " -> " << quoted(target);
    if (bound) {
        out_ << (dependency.isOptional() ? " [style=dotted]" : "") << ";\n";
        return;
    }
    out_ << (dependency.isOptional() ? "[style=dotted, color=\"red\"]" : "[color=\"red\"]") << ";\n";
    // Several services may lack the same interface; its node is declared once and their edges
    // share it.
    if (placeholders_.insert(target).second) {
        writePlaceholder(indent, target, cluster);
    }
}

void GraphvizWriter::writePlaceholder(const std::string& indent, const std::string& target,
                                      const Cluster& cluster)
{
    // Reuses the number of the target's group, so the node is declared under that group's cluster
    // name.
    out_ << indent << "subgraph cluster" << clusterNumbers_[cluster.name] << " {\n"
         << indent << "    " << quoted(target) << " [shape=box, style=filled, color=\".7 .3 1.0\", label="
         << quoted(cluster.label) << "];\n"
         << indent << "}\n";
}

} // namespace vemo::context::detail
