/*
 * Escapes the raw bytes with QByteArray's default set; a space becomes "%20".
 */
#include "cloud/cloud_form_value.h"

#include <QByteArray>

namespace vemo::kairon::pilot_deck {

std::string cloudFormValue(const std::string& value)
{
    return QByteArray::fromStdString(value).toPercentEncoding().toStdString();
}

} // namespace vemo::kairon::pilot_deck
