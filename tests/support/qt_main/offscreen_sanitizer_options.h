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
// thread is detached, so the end of its thread is invisible too. The race
// entries name the one frame that marks a place that looks unsynchronised
// only for that reason: a finished QThread's wait condition destroyed by its
// owner, and the configuration worker, a QThread deleted after wait()
// returned, whose generated metaObject Qt's thread read while it announced
// finished() (Qt's own frames there carry no names). A queued call's event is allocated and filled by Qt's core
// library in the emitting thread and read in the receiver's: those frames
// carry no names, so only the library can name them, and only for the
// interceptors it calls itself (its allocations and copies). Every race in
// our own code is still reported.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n"
           "race:NrvnGetRobotConfigTaskWorker::metaObject\n"
           "called_from_lib:libQt5Core.so.5\n";
}
