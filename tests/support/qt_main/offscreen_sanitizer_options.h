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
//   named): read by Qt's slot-call template, freed after its delivery, or
//   freed undelivered with its receiver; the copies of its arguments, made
//   by QMetaType::create in the emitting thread and read by the slot, freed
//   with it; and the argument types Qt keeps on the connection, freed with it;
//   an event of a functor connection is made by its named constructor, which
//   marks it wherever it is delivered or freed. A race: entry matches a frame
//   in any stack of a report (either access, the heap block's allocation, a
//   thread's creation), so these two reach this far and no further:
//   QMetaCallEvent::QMetaCallEvent shows only over the event's own argument
//   arrays (it calls no code of ours); QMetaType::create shows over each
//   argument copy it allocates and, as Qt calls a registered type's copy
//   constructor straight from it, over whatever a copy constructor of ours
//   does while a queued call copies an argument (ours copy plain values and
//   shared pointers);
// - the posted-event list, grown by the posting thread and moved by the
//   receiving one (in a function Qt does not export, so the growing side's
//   allocation is named; that also excuses another thread's first sight of
//   any Qt container's storage).
// Every other race in our own code is still reported.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n"
           "race:NrvnGetRobotConfigTaskWorker::metaObject\n"
           "race:NrvnConnectThread::metaObject\n"
           "race_top:QtPrivate::FunctorCall<\n"
           "race:QCoreApplicationPrivate::sendPostedEvents\n"
           "race:QCoreApplication::removePostedEvents\n"
           "race:QMetaCallEvent::QMetaCallEvent\n"
           "race:QMetaType::create\n"
           "race:QMetaType::destroy\n"
           "race:QObjectPrivate::Connection::~Connection\n"
           "race:QArrayData::allocate\n";
}
