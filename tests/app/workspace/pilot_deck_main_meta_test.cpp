// Plug-ins and the main window may reach the facade's signals and slots by
// their meta-method index: one inserted among them moves every one after it.
#include "workspace/pilot_deck_main_service.h"

#include <QMetaMethod>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

// Compares the complete list by position, so inserting, removing or reordering a signal or slot
// fails here even if its signature is right. A new signal placed after the existing ones still
// moves the slots behind it.
TEST(PilotDeckMainMetaTest, the_signals_and_slots_keep_their_order_and_the_addition_follows_the_signals)
{
    const std::vector<std::string> expected = {
        "progressWidgetStatusChanged(QString)",
        "progressWidgetError(QString)",
        "progressWidgetSuccess(QString)",
        "progressWidgetProgressChanged(int)",
        "progressWidgetClose()",
        "messageBoxPopUp()",
        "signalPDMainUpdateBegin()",
        "signalPDMainUpdate()",
        "signalPDMainUpdateEnd()",
        "progressWidgetWarning(QString)",
        "onDockWidgetClosed()",
        "onProgressWidgetClose_()",
        "onProgressWidgetConfirmed_()",
        "onProgressWidgetCanceled_()",
        "onMessageBoxPopUp()",
    };
    const QMetaObject& meta = PilotDeckMainService::staticMetaObject;
    std::vector<std::string> signatures;
    // methodOffset() skips the methods inherited from the base classes, so the list starts with
    // the first one this class declares.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // The size before the push is the current position: 0 to 9 must be signals, 10 to 14
        // slots.
        const bool signal = signatures.size() < 10;
        EXPECT_EQ(method.methodType(), signal ? QMetaMethod::Signal : QMetaMethod::Slot)
            << method.methodSignature().toStdString();
        EXPECT_EQ(method.access(), QMetaMethod::Public);
        signatures.push_back(method.methodSignature().toStdString());
    }
    EXPECT_EQ(signatures, expected);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
