// The widget probe, preloaded into the program under test: when the program's
// QApplication comes up it serves the widgets' texts and places on the local
// socket PILOTDECK_WIDGET_PROBE names, the way inspection tools attach to a
// running program, so the program itself carries nothing for its tests. It
// also holds the software GL driver loaded for the leak check at exit.
#include "program/probe/widget_probe_server.h"

#include "support/held_gl_driver.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

// The program's children (the sanitizer's symbolizer, a restarted program)
// start without the probe: it needs the program's sanitizer runtime to load.
[[maybe_unused]] const int childrenStartUnprobed = ::unsetenv("LD_PRELOAD");

void startWidgetProbe()
{
    pilotdeck::test::holdSoftwareGlDriver();
    const QString path = qEnvironmentVariable("PILOTDECK_WIDGET_PROBE");
    if (path.isEmpty()) return;
    // The application owns it, so it goes with the application.
    new vemo::kairon::pilot_deck::test::WidgetProbeServer(path, QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startWidgetProbe)
