// Base of every layer of a composite map: its section metadata and the name,
// usage and type words mirrored into it. Built by the map file reader, the
// robot map getter and the editors; one thread at a time.
#pragma once

#include "core/metadata.h"

#include <boost/core/noncopyable.hpp>

#include <string>

namespace vemo::robot_platforms::objects {

class MapLayer : private boost::noncopyable {
public:
    virtual ~MapLayer();
    // Empties the kind's payload, then the metadata and the three words.
    virtual void clear();

    core::Metadata& metadata() { return metadata_; }
    const core::Metadata& metadata() const { return metadata_; }

    const std::string& getName() const { return name_; }
    const std::string& getUsage() const { return usage_; }
    const std::string& getType() const { return type_; }
    // Each writes its metadata key first, then the member.
    void setName(const std::string& name);
    void setUsage(const std::string& usage);
    void setType(const std::string& type);

private:
    core::Metadata metadata_;
    std::string name_;
    std::string usage_;
    std::string type_;
};

} // namespace vemo::robot_platforms::objects
