// The five services every later part needs before any window exists: the
// connection pool on "<data folder>/data.db" (made owner-only), configuration,
// login history, known robots and the map-editor view, registered in this
// order and started. GUI thread.
#pragma once

#include "context/i_context.h"
#include "data/sqlite/sqlite_credentials.h"

#include <QString>

namespace vemo::kairon::pilot_deck {

void startCoreServices(context::IContext& context, const QString& dataFolder,
                       const data::sqlite::SqliteCredentials& credentials);

} // namespace vemo::kairon::pilot_deck
