/*
 * Keeps a count per thread rather than a flag, so the end of an inner scope leaves active() true
 * until the outermost one ends.
 */
#include "system/util/non_blocking_scope.h"

namespace vemo::system::util {

namespace {
thread_local int openScopes = 0;
}

NonBlockingScope::NonBlockingScope() { ++openScopes; }

NonBlockingScope::~NonBlockingScope() { --openScopes; }

bool NonBlockingScope::active() { return openScopes > 0; }

} // namespace vemo::system::util
