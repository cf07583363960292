/*
 * Returns a length unchanged through a static helper, local to this file.
 */
namespace pilotdeck::planted {

static int checkedLength(int length) { return length; }

int aloneLength(int length) { return checkedLength(length); }

} // namespace pilotdeck::planted
