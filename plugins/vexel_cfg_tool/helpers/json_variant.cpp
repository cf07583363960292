/*
 * Passes plain scalars between JSON and Qt by testing the kind of the value and copying it; a kind
 * with no counterpart becomes an empty value.
 */
#include "vexel_cfg_tool/helpers/json_variant.h"

#include <QString>

namespace vemo::kairon::pilot_deck {

QVariant jsonToVariant(const Json::Value& value)
{
    if (value.isString())
        return QString::fromStdString(value.asString());
    // isInt also accepts a real without a fraction, so 2.0 gives int 2; 3000000000 is past int and
    // goes on to isUInt, and 2.5 gets as far as isDouble.
    if (value.isInt())
        return value.asInt();
    if (value.isUInt())
        return value.asUInt();
    if (value.isDouble())
        return value.asDouble();
    if (value.isBool())
        return value.asBool();
    return {};
}

Json::Value variantToJson(const QVariant& value)
{
    switch (static_cast<QMetaType::Type>(value.type())) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt:
        return value.toUInt();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    default:
        return Json::Value();
    }
}

} // namespace vemo::kairon::pilot_deck
