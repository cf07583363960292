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
// thread is detached, so the end of its thread is invisible too. Qt is not
// instrumented: its frames show only where it calls an intercepted function
// (an allocation, a free, a copy) or our code, so an entry naming a Qt
// function excuses what that function does right there. Each names the one
// frame that marks a place that looks unsynchronised only for that reason:
// - a finished QThread's wait condition destroyed by its owner;
// - the configuration worker and the connect thread, QThreads deleted after
//   wait() returned, whose generated metaObject Qt's thread read while it
//   queued a signal of theirs;
// - a queued call's event, which Qt allocates in the emitting thread (in a
//   function it does not export, so the frames on the receiving side are
//   named): read by Qt's slot-call template (only where that template is the
//   top frame, so a race in a slot it calls is still reported), freed after
//   its delivery, or freed undelivered with its receiver; and the argument
//   types Qt keeps on the connection, freed with it;
// - the posted-event list, which Qt grows in the posting thread and compacts
//   in the receiving one, in a function it does not export, so only the
//   growing side's allocation can be named (measured: a connect thread's
//   QThread posting to the GUI thread as it finishes, in the robot manager's
//   concurrency test). This entry excuses every race one side of which is
//   the allocation of a block by QArrayData::allocate, that is another
//   thread's first sight of the storage of any Qt container, a QString of ours
//   handed over without a lock included; races with the writes into that
//   storage that the sanitizer sees are still reported.
// A race: entry matches any frame of either access's stack (an allocation
// counts as a write) or of a thread's creation stack; a heap block's
// allocation stack counts only where it is one of those accesses. Where a
// slot reads a queued argument, its emitter makes the hand-over visible with
// a lock of its own and lets go of its share of the argument under it.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n"
           "race:NrvnGetRobotConfigTaskWorker::metaObject\n"
           "race:NrvnConnectThread::metaObject\n"
           "race_top:QtPrivate::FunctorCall<\n"
           "race:QCoreApplicationPrivate::sendPostedEvents\n"
           "race:QCoreApplication::removePostedEvents\n"
           "race:QObjectPrivate::Connection::~Connection\n"
           "race:QArrayData::allocate\n";
}
