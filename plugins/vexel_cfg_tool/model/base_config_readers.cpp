/*
 * Reads the system and user base records through their member tables, which send the nested
 * battery table and periphery back to the readers here.
 */
#include "vexel_cfg_tool/model/device_config_readers.h"

#include "vexel_cfg_tool/model/device_config_members.h"

namespace vemo::kairon::pilot_deck {

using system::config::parseConfigRecord;

bool parseBaseSystemConfig(const Json::Value& node, BaseSystemConfig& out)
{
    return parseConfigRecord(node, out);
}

bool parseBaseUserConfig(const Json::Value& node, BaseUserConfig& out)
{
    return parseConfigRecord(node, out);
}

bool parseElectricQuantityTable(const Json::Value& node, ElectricQuantityTable& out)
{
    return detail::parseCountedRecord(node, out, "electric_quantity_table", out.electric_quantity_table);
}

bool parsePeripheryConfig(const Json::Value& node, PeripheryConfig& out)
{
    // The table must succeed before "led" is looked at, so on false out.led keeps the caller's
    // value.
    if (!parseConfigRecord(node, out))
        return false;
    if (const Json::Value* led = core::findMember(node, "led"))
        return unsignedBits.read(*led, "type", out.led);
    return true;
}

} // namespace vemo::kairon::pilot_deck
