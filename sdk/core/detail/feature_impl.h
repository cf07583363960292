// Base of every robot feature implementation: its identity (dotted id, a
// one-line description, a version) and the start and stop hooks. Created in
// shared ownership by a robot platform; implementations say which thread may
// call them.
#pragma once

#include "core/feature_version.h"

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>

#include <string>

namespace vemo::core::detail {

class FeatureImpl : public boost::enable_shared_from_this<FeatureImpl>, private boost::noncopyable {
public:
    virtual ~FeatureImpl() = default;
    virtual std::string getId() = 0;
    virtual std::string getDescription() = 0;
    virtual FeatureVersion getVersion() = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;
};

} // namespace vemo::core::detail
