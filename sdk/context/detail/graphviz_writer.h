// Writes the registry's services and their dependencies as Graphviz text, with
// one cluster per service group and "utils" for the rest. Called by the registry
// under its lock; one writer per dump.
#pragma once

#include "context/i_service.h"
#include "context/i_service_dependency.h"

#include <boost/shared_ptr.hpp>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vemo::context::detail {

class GraphvizWriter {
public:
    using Groups = std::map<std::string, std::vector<std::string>>;
    using Services = std::vector<boost::shared_ptr<IService>>;

    GraphvizWriter(const Groups& groups, const Services& services);

    std::string write();

private:
    struct Cluster {
        std::string name;
        std::string label;
    };

    Cluster clusterOf(const std::string& text) const;
    void writeClusterBlock(const std::string& group);
    // Writes the edge when the target's cluster equals (or, with inside false,
    // differs from) the reference cluster.
    void writeEdge(const std::string& indent, const IService& service,
                   const IServiceDependency& dependency, const std::string& reference,
                   bool inside);
    void writePlaceholder(const std::string& indent, const std::string& target, const Cluster& cluster);

    const Groups& groups_;
    const Services& services_;
    std::map<std::string, unsigned> clusterNumbers_;
    std::set<std::string> placeholders_;
    std::ostringstream out_;
};

} // namespace vemo::context::detail
