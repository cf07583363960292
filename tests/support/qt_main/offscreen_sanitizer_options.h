// The sanitizer options of every executable that runs a QApplication on the
// offscreen platform: included once, by the file that holds its main.
#pragma once

// Qt's offscreen platform plug-in never frees its screen objects; only those are
// exempt from the leak check.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// Qt's mutexes are futexes the thread sanitizer cannot see, and a QThread's
// thread is detached, so the end of its thread is invisible too. Three places
// look unsynchronised only for that reason: a finished QThread's wait condition
// destroyed by its owner; a finished QThread object deleted after wait()
// returned, which Qt's thread read last when it announced finished() (its
// generated metaObject); and a queued event's posting thread and its receiver,
// where Qt moves its posted-event list (memmove called from Qt itself, the only
// reports dropped for an interceptor called from Qt's core library). A race in
// our own code is still reported.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n"
           "race:*::metaObject\n"
           "called_from_lib:libQt5Core.so.5\n";
}
