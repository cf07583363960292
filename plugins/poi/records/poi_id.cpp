/*
 * Checks POI ids against a fixed ASCII set and makes new ones. Both checks share firstRefused, so
 * they refuse the same ids and differ only in wording, by byte or by whole character. Generated
 * ids hold just hex digits and hyphens, so they pass.
 */
#include "poi/records/poi_id.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <QCoreApplication>

#include <algorithm>
#include <cctype>

namespace vemo::kairon::pilot_deck {

namespace {

bool isAllowed(unsigned char byte)
{
    static const std::string punctuation = "-_@.#";
    // isalnum would follow the locale; ids are plain ASCII.
    const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const bool digit = byte >= '0' && byte <= '9';
    return letter || digit || punctuation.find(static_cast<char>(byte)) != std::string::npos;
}

std::string::const_iterator firstRefused(const std::string& id)
{
    return std::find_if(id.begin(), id.end(), [](char c) { return !isAllowed(static_cast<unsigned char>(c)); });
}

} // namespace

bool validatePoiId(std::string* error, const std::string& id)
{
    const auto refused = firstRefused(id);
    if (refused == id.end()) {
        return true;
    }
    if (error) {
        *error = std::string("Invalid char '") + *refused + "' in POI ID";
    }
    return false;
}

QString poiIdRefusal(const std::string& id)
{
    const auto refused = firstRefused(id);
    if (refused == id.end()) {
        return {};
    }
    // The bytes before the refused one are ASCII, so in well-formed UTF-8 it starts a character.
    // For "café" the scan stops at the fourth byte and the last two decode to "é".
    const QString rest = QString::fromUtf8(&*refused, static_cast<int>(id.end() - refused));
    // A character above U+FFFF takes two QChar units, which must stay together.
    const QString character = rest.left(rest.at(0).isHighSurrogate() ? 2 : 1);
    return QCoreApplication::translate("QObject", "Invalid char '%1' in POI ID").arg(character);
}

std::string generatePoiId()
{
    // Reads getrandom(2); the generator already sets the version and variant
    // bits, set here once more so the form never depends on the library.
    boost::uuids::random_generator generate;
    boost::uuids::uuid id = generate();
    // Version: the high four bits become 4, so 0xAB turns into 0x4B.
    id.data[6] = static_cast<uint8_t>((id.data[6] & 0x0F) | 0x40);
    // Variant: the top two bits become 10, so 0xFF turns into 0xBF.
    id.data[8] = static_cast<uint8_t>((id.data[8] & 0x3F) | 0x80);
    return boost::uuids::to_string(id);
}

} // namespace vemo::kairon::pilot_deck
