// The part every map kind's handle shares: it holds a map of one
// implementation type, or is empty when built from a map of another type.
// Same threading as Map: no lock, the owner guards a shared map.
#pragma once

#include "features/location_provider/map.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>

#include <stdexcept>
#include <utility>

namespace vemo::features::location_provider::detail {

template <typename Impl>
class TypedMap : public Map {
protected:
    TypedMap() = default;
    explicit TypedMap(boost::shared_ptr<Impl> impl) : Map(std::move(impl)) {}
    // Shares the map when it is of this kind; empty otherwise.
    explicit TypedMap(const Map& map) : Map(boost::dynamic_pointer_cast<Impl>(map.getImpl())) {}

    // nullptr when the handle is empty or holds another kind.
    Impl* typedOrNull() const { return dynamic_cast<Impl*>(getImpl().get()); }

    // Throws std::logic_error with wrongKind unless a map of this kind is behind the handle.
    Impl& typed(const char* wrongKind) const
    {
        Impl* impl = typedOrNull();
        if (impl == nullptr) throw std::logic_error(wrongKind);
        return *impl;
    }

    // Before reading a body: an empty handle gets a new map built from args;
    // nullptr when the handle holds another kind.
    template <typename... Args>
    Impl* typedForReading(Args&&... args)
    {
        if (isNull()) setImpl(boost::make_shared<Impl>(std::forward<Args>(args)...));
        return typedOrNull();
    }
};

} // namespace vemo::features::location_provider::detail
