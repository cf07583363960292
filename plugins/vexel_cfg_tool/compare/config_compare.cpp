#include "vexel_cfg_tool/compare/config_compare.h"

#include "system/config/config_report.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

bool sameNumber(const Json::Value& left, const Json::Value& right)
{
    if (left.isDouble() && !left.isIntegral())
        return right.isDouble() && left.asDouble() == right.asDouble();
    if (right.isDouble() && !right.isIntegral())
        return false;
    // Both integral: compare as the widest integer that holds each.
    if (left.isInt64() && right.isInt64())
        return left.asInt64() == right.asInt64();
    if (left.isUInt64() && right.isUInt64())
        return left.asUInt64() == right.asUInt64();
    return left.asDouble() == right.asDouble();
}

Json::Value leafCode(bool equal)
{
    return equal ? configEqual : configDiffers;
}

bool compareObjects(const Json::Value& left, const Json::Value& right, Json::Value& result)
{
    result = Json::Value(Json::objectValue);
    // JsonCpp keeps members sorted by name, so one merge pass forms the union.
    const auto leftNames = left.getMemberNames();
    const auto rightNames = right.getMemberNames();
    auto l = leftNames.begin();
    auto r = rightNames.begin();
    while (l != leftNames.end() || r != rightNames.end()) {
        if (r == rightNames.end() || (l != leftNames.end() && *l < *r)) {
            result[*l++] = configOnlyLeft;
        } else if (l == leftNames.end() || *r < *l) {
            result[*r++] = configOnlyRight;
        } else {
            Json::Value& slot = result[*l];
            if (!compareConfigValues(left[*l], right[*r], slot))
                return false;
            ++l;
            ++r;
        }
    }
    return true;
}

bool compareArrays(const Json::Value& left, const Json::Value& right, Json::Value& result)
{
    result = Json::Value(Json::arrayValue);
    const Json::ArrayIndex n = std::max(left.size(), right.size());
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value& l = i < left.size() ? left[i] : Json::Value::nullSingleton();
        const Json::Value& r = i < right.size() ? right[i] : Json::Value::nullSingleton();
        if (!compareConfigValues(l, r, result[i]))
            return false;
    }
    return true;
}

} // namespace

bool compareConfigValues(const Json::Value& left, const Json::Value& right, Json::Value& result)
{
    if (left.isNull() != right.isNull()) {
        result = left.isNull() ? configOnlyRight : configOnlyLeft;
        return true;
    }
    if (left.isNull()) {
        result = configEqual;
        return true;
    }
    if (left.isNumeric() && right.isNumeric()) {
        result = leafCode(sameNumber(left, right));
        return true;
    }
    if ((left.isBool() && right.isBool()) || (left.isString() && right.isString())) {
        result = leafCode(left == right);
        return true;
    }
    if (left.isObject() && right.isObject())
        return compareObjects(left, right, result);
    if (left.isArray() && right.isArray())
        return compareArrays(left, right, result);
    system::config::configLogger().warn("unknown type matches of config items: %d, %d", static_cast<int>(left.type()),
                                        static_cast<int>(right.type()));
    return false;
}

} // namespace vemo::kairon::pilot_deck
