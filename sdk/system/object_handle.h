// The handle pattern of the SDK: a value holding one shared pointer to an
// implementation object, shared by copies and possibly empty. Maps, features,
// actions and platforms derive their handles from it. Copies may cross threads;
// the implementation itself is guarded by its owner.
#pragma once

#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::system {

template <typename Handle, typename Impl>
class ObjectHandle {
public:
    using ImplType = Impl;

    ObjectHandle() = default;
    // Stored as given, without any test.
    explicit ObjectHandle(boost::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

    bool isNull() const { return !impl_; }
    const boost::shared_ptr<Impl>& getImpl() const { return impl_; }

protected:
    void setImpl(boost::shared_ptr<Impl> impl) { impl_ = std::move(impl); }

private:
    boost::shared_ptr<Impl> impl_;
};

} // namespace vemo::system
