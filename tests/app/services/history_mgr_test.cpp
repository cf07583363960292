/*
 * Checks an undo history that keeps at most five edits, by scripting calls and comparing what the
 * actions were asked to do. A script string is split into steps that drive a new history, and each
 * action writes its calls into one shared journal, whose text is the result. A second test uses
 * weak pointers to see when the history lets go of an edit.
 */
#include "services/history_mgr.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vemo::kairon::pilot_deck {
namespace {

// Writes "undo B", "redo A" ... into a shared journal.
class JournalAction : public IHistoryAction {
public:
    JournalAction(std::string name, std::string& journal) : name_(std::move(name)), journal_(journal) {}
    void redo() override { note("redo"); }
    void undo() override { note("undo"); }

private:
    void note(const char* what)
    {
        // The action named "T" throws before it writes, so its calls leave no entry of their own;
        // run() notes "throws" instead.
        if (name_ == "T") throw std::runtime_error(what);
        journal_ += (journal_.empty() ? "" : ", ") + std::string(what) + " " + name_;
    }

    std::string name_;
    std::string& journal_;
};

// Runs "push A, undo, redo, push null" on a new history; the journal of calls
// into the actions, or "throws" where an action threw.
std::string run(const std::string& steps)
{
    // Declared before the history and the actions, so it outlives them: each action holds a
    // reference to it.
    std::string journal;
    const auto history = HistoryMgr::create();
    std::map<std::string, boost::shared_ptr<IHistoryAction>> actions;
    std::istringstream in(steps);
    for (std::string step; std::getline(in >> std::ws, step, ',');) {
        try {
            if (step == "undo") {
                history->undo();
            } else if (step == "redo") {
                history->redo();
            } else if (step == "push null") {
                history->push(nullptr);
            } else {
                // "push " is five characters long. The "push null" branch has to come first, or
                // this one would create an action called "null".
                const std::string name = step.substr(5);
                actions.try_emplace(name, boost::make_shared<JournalAction>(name, journal));
                history->push(actions.at(name));
            }
        } catch (const std::runtime_error&) {
            journal += journal.empty() ? "throws" : ", throws";
        }
    }
    return journal;
}

TEST(HistoryMgr, undo_and_redo_sequences)
{
    struct Case {
        const char* steps;
        const char* calls;
    };
    // Six pushes followed by six undos end at B, because the sixth push drops A and the last undo
    // finds nothing. A push after an undo clears what could be redone, so the redo after "push C"
    // does nothing. Pushing null changes nothing: A can still be redone afterwards.
    const Case cases[] = {
        {"undo, redo", ""},
        {"push A, push B, push C, push D, push E, push F, undo, undo, undo, undo, undo, undo",
         "undo F, undo E, undo D, undo C, undo B"},
        {"push A, push B, undo, push C, redo, undo, undo, undo", "undo B, undo C, undo A"},
        {"push A, undo, redo, redo", "undo A, redo A"},
        {"push A, undo, push null, redo", "undo A, redo A"},
        {"push A, push B, undo, undo, redo, redo, redo, undo", "undo B, undo A, redo A, redo B, undo B"},
        // Undone edits stay within five: redo brings back only what undo took.
        {"push A, push B, push C, push D, push E, undo, undo, undo, undo, undo, redo, redo, redo, redo, redo, redo",
         "undo E, undo D, undo C, undo B, undo A, redo A, redo B, redo C, redo D, redo E"},
        // An action that throws is in neither list afterwards.
        {"push A, push T, undo, undo, redo, redo", "throws, undo A, redo A"},
        {"push T, undo, redo, undo", "throws"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.steps), c.calls) << c.steps;
}

TEST(HistoryMgr, dropped_and_forgotten_edits_are_released)
{
    std::string journal;
    const auto history = HistoryMgr::create();
    auto oldest = boost::make_shared<JournalAction>("A", journal);
    auto undone = boost::make_shared<JournalAction>("B", journal);
    const boost::weak_ptr<IHistoryAction> oldestSeen = oldest, undoneSeen = undone;
    // Moving the pointer leaves the history as the only owner; a copy kept here would stop the
    // weak pointer from ever expiring.
    history->push(std::move(oldest));
    for (int i = 0; i < 4; ++i) history->push(boost::make_shared<JournalAction>("x", journal));
    history->push(std::move(undone));
    EXPECT_TRUE(oldestSeen.expired());
    history->undo();
    // An undone edit must stay alive, since a redo may still need it; the next push ends that.
    EXPECT_FALSE(undoneSeen.expired());
    history->push(boost::make_shared<JournalAction>("y", journal));
    EXPECT_TRUE(undoneSeen.expired());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
