/*
 * Lets callers show the result of a lookup without testing for a null pointer first.
 */
#include "vexel_cfg_tool/metadata/enum_item_text.h"

#include <QObject>

namespace vemo::kairon::pilot_deck {

QString nameOrNullText(const EnumItemMetadata* entry)
{
    return entry != nullptr ? QString::fromStdString(entry->name) : QObject::tr("Null");
}

} // namespace vemo::kairon::pilot_deck
