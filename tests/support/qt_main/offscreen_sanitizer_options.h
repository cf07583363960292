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

// Qt's mutexes are futexes the thread sanitizer cannot see, so a finished
// QThread's wait condition looks unsynchronised when its owner destroys it, and
// a queued event's posting thread and its receiver look unsynchronised where
// Qt moves its posted-event list (memmove called from Qt itself). Only reports
// raised in an interceptor called from Qt's core library are dropped; a race in
// our own instrumented code is still reported.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n"
           "called_from_lib:libQt5Core.so.5\n";
}
