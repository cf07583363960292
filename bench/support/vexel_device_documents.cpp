/*
 * Fills 100 sections of 90 records each, copies the result to the other side and changes three
 * leaves there, then writes the unchanged side as compact text.
 */
#include "support/vexel_device_documents.h"

#include <cstdlib>

namespace pilotdeck::bench {
namespace {

Json::Value deviceDocument()
{
    Json::Value document(Json::objectValue);
    for (int s = 0; s < 100; ++s) {
        Json::Value& section = document["section_" + std::to_string(s)];
        for (int r = 0; r < 90; ++r) {
            Json::Value& record = section["record_" + std::to_string(r)];
            record["type"] = r;
            record["yaw"] = r * 1.5;
            record["name"] = "sensor " + std::to_string(s) + "." + std::to_string(r);
            record["enabled"] = (r % 2) == 0;
            for (int p = 0; p < 8; ++p)
                record["points"].append(p * 100 + r);
        }
    }
    return document;
}

} // namespace

// right copies left, so left must stay declared first.
VexelDeviceDocuments::VexelDeviceDocuments() : left(deviceDocument()), right(left)
{
    // These paths must exist already, or JsonCpp would add members instead of changing leaves;
    // this yaw was 10.5.
    right["section_3"]["record_7"]["yaw"] = 99.0;
    right["section_20"]["record_1"]["name"] = "renamed";
    right["section_99"]["record_89"]["points"][3] = -1;
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    leftText = Json::writeString(compact, left);
    // Stops the benchmark if a change to the records shrinks the text below its promised size.
    if (leftText.size() < 1000000)
        std::abort();
}

} // namespace pilotdeck::bench
