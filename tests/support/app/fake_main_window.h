// Stands in for the main window towards the robot manager: every call is
// appended to a journal as text ("onRobotConnected SN-1", "showReconnectingStatus 2"),
// so a test can check what the window was told and in which order. GUI thread.
#pragma once

#include "fake_robot_data.h"
#include "robots/i_main_window_hooks.h"

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class FakeMainWindow : public IMainWindowHooks {
public:
    explicit FakeMainWindow(std::vector<std::string>& journal) : journal_(journal) {}

    void onRobotConnected(const boost::shared_ptr<IRobot>& robot) override { note("onRobotConnected", robot); }
    void onRobotDisconnected() override { journal_.push_back("onRobotDisconnected"); }
    void showConnectedStatus() override { journal_.push_back("showConnectedStatus"); }
    void showAnsweringStatus(bool answering) override
    {
        journal_.push_back(std::string("showAnsweringStatus ") + (answering ? "true" : "false"));
    }
    void showReconnectingStatus(int attempt) override
    {
        journal_.push_back("showReconnectingStatus " + std::to_string(attempt));
    }
    // The robots' data, empty; the holder is a stand-in the manager only hands on.
    IRobotData* robotData() override { return &model_; }
    NrvnRobotClientDataModelHolder* dataModelHolder() override
    {
        return reinterpret_cast<NrvnRobotClientDataModelHolder*>(&holder_);
    }
    void addWatchRobot(const boost::shared_ptr<IRobot>& robot) override { note("addWatchRobot", robot); }
    void removeWatchRobot(const boost::shared_ptr<IRobot>& robot) override { note("removeWatchRobot", robot); }

private:
    void note(const char* call, const boost::shared_ptr<IRobot>& robot)
    {
        journal_.push_back(std::string(call) + " " + (robot ? robot->getId() : "null"));
    }

    std::vector<std::string>& journal_;
    FakeRobotData model_;
    int holder_ = 0;
};

} // namespace vemo::kairon::pilot_deck::test
