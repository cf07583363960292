/*
 * Registers the JSON value type with Qt under its plain and const-reference spellings, guarded by
 * a once-flag.
 */
#include "framework/json_meta_type.h"

#include <mutex>

namespace vemo::plugin {

void registerJsonMetaType()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<Json::Value>("Json::Value");
        qRegisterMetaType<Json::Value>("const Json::Value&");
    });
}

} // namespace vemo::plugin
