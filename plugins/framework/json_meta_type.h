// Lets JSON values travel in queued Qt signals. Every plug-in that queues them
// calls this before its first connection; registering happens once per process.
// Any thread. The one declaration of the type: a file that registers it without
// seeing this one would build a second, different registration function.
#pragma once

#include <json/value.h>

#include <QMetaType>

Q_DECLARE_METATYPE(Json::Value)

namespace vemo::plugin {

void registerJsonMetaType();

} // namespace vemo::plugin
