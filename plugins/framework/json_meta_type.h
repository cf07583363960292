// Lets JSON values travel in queued Qt signals. Every plug-in that queues them
// calls this before its first connection; registering happens once per process.
// Any thread.
#pragma once

namespace vemo::plugin {

void registerJsonMetaType();

} // namespace vemo::plugin
