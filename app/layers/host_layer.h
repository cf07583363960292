// What the built-in layers below the robot layer share: the application context
// they find the layer manager in, and the walk over one view's held objects by
// typed interface or by 3D object class. GUI thread.
#pragma once

#include "context/application_context.h"
#include "host_api/layers/layer_base.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

class IHostLayerManager;

class HostLayer : public LayerBase {
protected:
    // The name is the translation source.
    HostLayer(std::string id, const char* name, boost::shared_ptr<context::IContext> context);

    const boost::shared_ptr<context::IContext>& context() const { return context_; }
    template <class Service>
    boost::shared_ptr<Service> findService() const
    {
        return boost::dynamic_pointer_cast<Service>(context_->findServiceByType(typeid(Service)));
    }
    // Null while the context holds none.
    boost::shared_ptr<IHostLayerManager> layerManager() const;
    // Wraps an object made with the view's object manager and holds it.
    void holdPlain(FrontEnd* frontEnd, Object3DPtr object);

    // Visits the view's held objects that are a Typed layer object.
    template <class Typed, class Visit>
    void forEachTyped(FrontEnd* frontEnd, Visit visit) const
    {
        for (const LayerObjectPtr& object : heldObjects()) {
            if (object->frontEnd() != frontEnd) continue;
            if (const auto typed = boost::dynamic_pointer_cast<Typed>(object)) visit(*typed);
        }
    }
    // Visits the 3D objects of class Object among the view's held objects.
    template <class Object, class Visit>
    void forEachObject(FrontEnd* frontEnd, Visit visit) const
    {
        for (const LayerObjectPtr& object : heldObjects()) {
            if (object->frontEnd() != frontEnd) continue;
            if (const auto typed = boost::dynamic_pointer_cast<Object>(object->object3D())) visit(*typed);
        }
    }

private:
    const boost::shared_ptr<context::IContext> context_;
};

} // namespace vemo::kairon::pilot_deck
