// The artifact usage as a Qt meta type, so that it travels in the QVariant
// item data of the map editor's area-type selector.
#pragma once

#include "features/artifact_provider/artifact_usage.h"

#include <QMetaType>

Q_DECLARE_METATYPE(vemo::features::artifact_provider::ArtifactUsage)
