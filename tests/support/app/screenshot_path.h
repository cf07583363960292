// Where tests save the pictures of what a user would see.
#pragma once

#include <QString>

namespace pilotdeck::test {

// build/test/screenshots/<file>, the folder made on first use.
QString screenshotPath(const QString& file);

} // namespace pilotdeck::test
