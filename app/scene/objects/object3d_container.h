// A 3D object that groups others: its children's engine nodes hang under its
// own, and it keeps the children alive. A child sits in at most one engine
// parent but may stay listed in a container it was moved away from; removing
// it there then changes nothing. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class Object3DContainer : public Object3DBase {
public:
    using Child = boost::shared_ptr<Object3DBase>;

    // Makes its own grouping node.
    explicit Object3DContainer(Object3DManager* manager);
    ~Object3DContainer() override;

    void cascade() override;
    // No check for an existing entry: adding twice lists the child twice. A child
    // without an engine node (a model whose mesh failed to load) has nothing to
    // hang and is left out.
    virtual void addChild(const Child& child);
    virtual void removeChild(const Child& child);
    virtual void removeAllChildren();
    virtual unsigned childCount() const;

    const std::vector<Child>& children() const { return children_; }

protected:
    // For kinds that bring their own node.
    struct NoNode {};
    Object3DContainer(Object3DManager* manager, NoNode);

private:
    void releaseChildren();

    std::vector<Child> children_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
