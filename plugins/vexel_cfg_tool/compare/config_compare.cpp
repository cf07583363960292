/*
 * Walks two JSON trees in step and writes a code for how the paired values relate.
 * compareConfigValues() settles nulls, numbers, booleans and strings itself and hands pairs of
 * objects or arrays to compareObjects() and compareArrays(), which call it back for their
 * children. The result is filled in place on the way down, and a false from any depth travels
 * straight up and ends the walk.
 */
#include "vexel_cfg_tool/compare/config_compare.h"

#include "system/config/config_report.h"

#include <algorithm>
#include <cstring>

namespace vemo::kairon::pilot_deck {
namespace {

bool sameNumber(const Json::Value& left, const Json::Value& right)
{
    // JsonCpp's isDouble() is true for integers as well, so isIntegral() is what singles out a
    // fraction or a number beyond the 64-bit range.
    if (left.isDouble() && !left.isIntegral())
        return right.isDouble() && left.asDouble() == right.asDouble();
    if (right.isDouble() && !right.isIntegral())
        return false;
    // Both integral: compare as the widest integer that holds each.
    if (left.isInt64() && right.isInt64())
        return left.asInt64() == right.asInt64();
    if (left.isUInt64() && right.isUInt64())
        return left.asUInt64() == right.asUInt64();
    // Reached when one side is negative and the other above the signed 64-bit range, as with -1
    // and 18446744073709551615; as doubles they still differ.
    return left.asDouble() == right.asDouble();
}

Json::Value leafCode(bool equal)
{
    return equal ? configEqual : configDiffers;
}

// Byte order, the order in which JsonCpp keeps the members of an object.
int compareNames(const char* a, const char* aEnd, const char* b, const char* bEnd)
{
    const auto aSize = static_cast<std::size_t>(aEnd - a);
    const auto bSize = static_cast<std::size_t>(bEnd - b);
    const int common = std::memcmp(a, b, std::min(aSize, bSize));
    if (common != 0)
        return common;
    // With the shared bytes equal the shorter name goes first: "ab" against "abc" gives -1.
    return aSize < bSize ? -1 : (aSize > bSize ? 1 : 0);
}

// One merge pass over the two sorted member lists forms their union.
bool compareObjects(const Json::Value& left, const Json::Value& right, Json::Value& result)
{
    result = Json::Value(Json::objectValue);
    auto l = left.begin();
    auto r = right.begin();
    while (l != left.end() || r != right.end()) {
        const char* lEnd = nullptr;
        const char* rEnd = nullptr;
        const char* lName = l != left.end() ? l.memberName(&lEnd) : nullptr;
        const char* rName = r != right.end() ? r.memberName(&rEnd) : nullptr;
        // An exhausted side counts as the later one, so the rest of the other side drains: {a, b}
        // against {b, c} gives a = 2, b compared, c = 3. An order other than JsonCpp's own would
        // code shared names as one-sided.
        const int order = lName == nullptr ? 1 : (rName == nullptr ? -1 : compareNames(lName, lEnd, rName, rEnd));
        if (order < 0) {
            *result.demand(lName, lEnd) = configOnlyLeft;
            ++l;
        } else if (order > 0) {
            *result.demand(rName, rEnd) = configOnlyRight;
            ++r;
        } else {
            if (!compareConfigValues(*l, *r, *result.demand(lName, lEnd)))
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
        // Null past the shorter end gives [1, 2] against [1] the codes [0, 2]; a real null facing
        // a missing element counts as equal.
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
    // Checked before the kinds, so a subtree facing a null gets one code at its root and is not
    // descended into.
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
