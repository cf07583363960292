// Which editor widget stands for which configuration item, and how its content
// becomes a field of the record and back. One table, walked in order by
// showing a document, by reading the form and by the public filter's tests.
// GUI thread.
#pragma once

#include "config_tool/document/robot_config.h"

#include <QVariant>

#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck {

enum class FormFieldKind {
    text,
    // Line edits with a number validator (C locale).
    integer,
    real,
    check,
    spinBox,
    combo,
    // The sensor and aperture tables, filled and read by the form.
    list,
};

struct FormField {
    const char* key;
    const char* widget;
    FormFieldKind kind;
    // Null for lists.
    void (*show)(QWidget& widget, const RobotConfig& config);
    // Text that does not convert gives 0; a combo on "<default>" keeps the default.
    void (*read)(const QWidget& widget, RobotConfig& config);
};

const std::vector<FormField>& formFields();

// driver, enable_use_filter, enable_use_morphology_filter, inversion,
// min_filter_height, max_filter_height.
QVariant sensorDetailToVariant(const SensorConfig& sensor);
// False, with out unchanged, unless the value is a list of exactly six.
bool sensorDetailFromVariant(const QVariant& value, SensorConfig& out);

} // namespace vemo::kairon::pilot_deck
