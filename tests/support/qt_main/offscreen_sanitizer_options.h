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
// thread is detached, so the end of its thread is invisible too. Each entry
// names the one Qt function whose frame marks a place that looks
// unsynchronised only for that reason: a finished QThread's wait condition
// destroyed by its owner; a finished QThread object deleted after wait()
// returned, whose generated metaObject Qt's thread read last while it
// announced finished(); and a queued event's posting thread and its receiver,
// where Qt moves its posted-event list. Other interceptors called from Qt, and
// every race in our own code, are still reported.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n"
           "race:QThread::finished\n"
           "race:QCoreApplication::postEvent\n";
}
