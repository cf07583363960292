// Test entry point of the application tests: one QApplication on the offscreen
// platform for the whole run, so widgets, timers and queued signals work.
#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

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
// QThread's wait condition looks unsynchronised when its owner destroys it.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n";
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Qt takes the user's locale on Unix; numbers in the 3D view's texts are C-formatted.
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
