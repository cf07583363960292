/*
 * Registers one handler for "diagnosis" on the fake robot and picks the reply by the command
 * nested in the request. The handler and the object share one State, guarded by its mutex, so
 * scripts can be changed while requests arrive. The chosen script gets the inner args, and its
 * result goes back to the peer in a reply frame for that request.
 */
#include "support/fake_diagnosis_service.h"

#include "system/util/diagnosis/diagnosis_response.h"

#include <utility>

namespace pilotdeck::test {

namespace envelopes = vemo::system::util::diagnosis;

FakeDiagnosisService::FakeDiagnosisService(FakeRobot& robot)
{
    robot.on("diagnosis", [state = state_](const Json::Value& request, FakeRobotPeer& peer) {
        const std::string command = request["args"]["command"].asString();
        Script script;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            // Recorded before the lookup, so a command that gets no reply still shows up in
            // commands.
            if (state->recording)
                state->commands.push_back({command, request["args"]["args"]});
            const auto found = state->scripts.find(command);
            // An empty script set with on counts as found: that command stays unanswered even when
            // onOther has given a script.
            script = found != state->scripts.end() ? found->second : state->other;
            if (!script)
                return;
        }
        // Runs a copy of the script with the mutex released, so the script may itself call on or
        // commands without deadlock.
        peer.send(FakeRobot::replyFrame(request, script(request["args"]["args"])));
    });
}

void FakeDiagnosisService::on(const std::string& command, Script script)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->scripts[command] = std::move(script);
}

void FakeDiagnosisService::onOther(Script script)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->other = std::move(script);
}

void FakeDiagnosisService::setRecording(bool recording)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->recording = recording;
}

std::vector<FakeDiagnosisService::Command> FakeDiagnosisService::commands() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->commands;
}

std::vector<std::string> FakeDiagnosisService::names() const
{
    std::vector<std::string> names;
    for (const Command& command : commands())
        names.push_back(command.command);
    return names;
}

FakeDiagnosisService::Script FakeDiagnosisService::success(Json::Value response)
{
    return envelope(envelopes::makeDiagnosisSuccessResponse(response));
}

FakeDiagnosisService::Script FakeDiagnosisService::successWithoutResponse()
{
    return envelope(envelopes::makeDiagnosisSuccessResponse());
}

FakeDiagnosisService::Script FakeDiagnosisService::error(const std::string& message, const std::string& code)
{
    return envelope(envelopes::makeDiagnosisErrorResponse(message, code));
}

FakeDiagnosisService::Script FakeDiagnosisService::envelope(Json::Value reply)
{
    // The reply is fixed when the script is made; each call returns a copy of it, whatever the
    // args.
    return [reply](const Json::Value&) { return reply; };
}

} // namespace pilotdeck::test
