/*
 * Ties the four PointPDF members to their JSON keys, giving the codec declared in the header its
 * field list.
 */
#include "features/location_provider/point_pdf.h"

#include "system/codec/json_record.h"

using vemo::features::location_provider::PointPDF;

VEMO_JSON_RECORD(PointPDF,
                 member("id", &PointPDF::id),
                 member("location", &PointPDF::location),
                 member("circular_error_probability", &PointPDF::circular_error_probability),
                 member("tags", &PointPDF::tags))
