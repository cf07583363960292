// Keeps Mesa's software GL driver loaded for the whole run of a test process
// that renders on the suite's Xvfb; called once by each Xvfb main, before Qt.
#pragma once

namespace pilotdeck::test {

// Mesa's software driver keeps the processor topology it reads once per process
// (on AMD processors one 128-byte affinity mask per L3 cache, grown by realloc)
// in its globals and never frees it. Unloaded with the display before exit, its
// last pointer would go with it and the leak check would report the table; held
// here, the table stays reachable from its owner. Says on stderr when it cannot.
void holdSoftwareGlDriver();

} // namespace pilotdeck::test
