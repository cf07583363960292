// The class every plug-in object derives from:
//   class PoiPlugin : public PluginLifecycle<PoiPlugin> { void onInitialize() override; ... };
// It adds shared-from-this over the plug-in class (objects the plug-in makes
// hold the plug-in) to the life cycle of PluginLifecycleImpl. GUI thread.
#pragma once

#include "framework/plugin_lifecycle_impl.h"

#include <boost/enable_shared_from_this.hpp>

namespace vemo::plugin {

template <class T>
class PluginLifecycle : public detail::PluginLifecycleImpl, public boost::enable_shared_from_this<T> {
protected:
    using PluginLifecycleImpl::PluginLifecycleImpl;
};

} // namespace vemo::plugin
