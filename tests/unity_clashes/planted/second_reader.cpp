/*
 * Caps lengths at 64 through a file-local helper: 100 gives 64.
 */
namespace pilotdeck::planted {
namespace {

int checkedLength(int length) { return length > 64 ? 64 : length; }

} // namespace

int secondLength(int length) { return checkedLength(length); }

} // namespace pilotdeck::planted
