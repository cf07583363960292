/*
 * Ties the auxiliary localisation state to its JSON members. The source enum declares no named
 * values, so it is written as a plain integer.
 */
#include "features/location_provider/aux_localization_status.h"

#include "system/codec/json_record.h"

using vemo::features::location_provider::AuxLocalizationStatus;

VEMO_JSON_RECORD(AuxLocalizationStatus,
                 member("source", &AuxLocalizationStatus::source, enumAsInt),
                 member("enableMapUpdate", &AuxLocalizationStatus::enableMapUpdate),
                 member("isSupported", &AuxLocalizationStatus::isSupported),
                 member("secondsSinceLastReport", &AuxLocalizationStatus::secondsSinceLastReport))
