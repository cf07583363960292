// A layer for layer-manager, scene and view tests: every call goes into a
// journal that several layers may share ("A attach", "B update", "A objects",
// "A remove", "A paint"), objects answers from a script per front end, and an
// optional hook runs inside each call so a test can drop the layer or change
// the script from within a pass. Front ends are only compared, never used.
// GUI thread.
#pragma once

#include "host_api/layers/i_layer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class RecordingLayer : public ILayer {
public:
    enum class Call { Attach, Update, Objects, Remove, Clear, Paint };
    using Journal = std::vector<std::string>;

    // A journal of its own when none is given; the name defaults to the id.
    explicit RecordingLayer(std::string id, std::shared_ptr<Journal> journal = nullptr, std::string name = "");
    ~RecordingLayer() override;

    std::string id() const override { return id_; }
    std::string name() const override { return name_; }
    bool isVisible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }
    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    // The script of that front end, whether visible or not.
    std::vector<Object3DPtr> objects(FrontEnd* frontEnd) override;
    void removeRobotObjects(FrontEnd* frontEnd) override;
    void clearObjects() override;
    void paintOverlay(IRobotData* data, ILayer2dPainter* painter) override;

    // What objects returns for that front end from now on.
    void script(FrontEnd* frontEnd, std::vector<Object3DPtr> objects) { scripts_[frontEnd] = std::move(objects); }
    // Runs inside the call, before it is journalled.
    void setHook(Call call, std::function<void()> hook) { hooks_[call] = std::move(hook); }
    // Sets the test's flag when the layer is destroyed.
    void noteDestructionIn(std::shared_ptr<bool> destroyed) { destroyed_ = std::move(destroyed); }

    const Journal& journal() const { return *journal_; }
    // The front end of each call that takes one, in call order.
    const std::vector<FrontEnd*>& frontEnds() const { return frontEnds_; }
    // The robot data of each call that takes it, in call order.
    const std::vector<IRobotData*>& robotData() const { return robotData_; }

private:
    void note(Call call, const char* word);

    const std::string id_;
    const std::string name_;
    std::shared_ptr<Journal> journal_;
    bool visible_ = true;
    std::map<FrontEnd*, std::vector<Object3DPtr>> scripts_;
    std::map<Call, std::function<void()>> hooks_;
    std::vector<FrontEnd*> frontEnds_;
    std::vector<IRobotData*> robotData_;
    std::shared_ptr<bool> destroyed_;
};

} // namespace vemo::kairon::pilot_deck::test
