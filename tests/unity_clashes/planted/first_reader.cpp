/*
 * Raises negative lengths to 0 through a file-local helper: -3 gives 0.
 */
namespace pilotdeck::planted {
namespace {

int checkedLength(int length) { return length < 0 ? 0 : length; }

} // namespace

int firstLength(int length) { return checkedLength(length); }

} // namespace pilotdeck::planted
