/*
 * Checks that Json::Value, once registered with Qt, can be found by name and copied by its type
 * id.
 */
#include "framework/json_meta_type.h"

#include <json/value.h>

#include <QMetaType>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

TEST(JsonMetaTypeTest, json_values_are_known_to_queued_signals_under_both_spellings)
{
    vemo::plugin::registerJsonMetaType();
    // A repeated registration must do no harm.
    vemo::plugin::registerJsonMetaType();
    const int id = QMetaType::type("Json::Value");
    ASSERT_NE(id, QMetaType::UnknownType);
    EXPECT_EQ(QMetaType::type(QMetaObject::normalizedType("const Json::Value&")), id);
    Json::Value value;
    value["a"] = 1;
    const QVariant copy(id, &value);
    EXPECT_EQ((*static_cast<const Json::Value*>(copy.constData()))["a"].asInt(), 1);
}

} // namespace
