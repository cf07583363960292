// What the restricted and elevator members' scheduling-point families differ
// in, one row each: ids, texts, key and list form, limit, names and icons. The
// manager command, its panel and the two workmodes run from it. Plain values,
// any thread.
#pragma once

#include "core/location.h"
#include "core/metadata.h"
#include "features/artifact_provider/artifact_usage.h"

#include <cstddef>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct SchedulingPointMember {
    features::artifact_provider::ArtifactUsage usage;
    // The panel's object name, its style sheet's selector and its translation context.
    const char* panelName;
    const char* createWorkmodeId;
    const char* createWorkmodeName;
    const char* moveWorkmodeId;
    const char* moveWorkmodeName;
    // Translated in the panel's context.
    const char* hint;
    const char* createText;
    const char* moveText;
    const char* removeAllText;
    // Not translated.
    const char* menuTitle;
    // Translated in the general context.
    const char* fullText;
    const char* updateFailureText;
    // Only adding stops here: a longer stored list is still listed and kept whole.
    size_t most;
    // The label index of the first point: 0 ("1st") or 1 ("2nd").
    int firstLabel;
    // Null: SchedulingPoint.png of the plug-in folder's icons.
    const char* itemIcon;
    // The member's key and list form; false, points unchanged, when unreadable.
    bool (*read)(const core::Metadata& metadata, std::vector<core::Location>& points);
    // Replaces the key's text; the elevator form rounds to hundredths.
    void (*write)(core::Metadata& metadata, const std::vector<core::Location>& points);
};

// The restricted key as locations (z 0); written back in single precision.
bool readRestrictedLocations(const core::Metadata& metadata, std::vector<core::Location>& points);
void writeRestrictedLocations(core::Metadata& metadata, const std::vector<core::Location>& points);
// The elevator's front extra points; the rear list is the area dialog's alone.
bool readFrontLocations(const core::Metadata& metadata, std::vector<core::Location>& points);
void writeFrontLocations(core::Metadata& metadata, const std::vector<core::Location>& points);

} // namespace vemo::kairon::pilot_deck
