// An allocator whose value-less construction leaves the element uninitialised,
// so a byte vector can grow without zero-filling room that a write is about to
// overwrite. Used by the memory write stream; no state, any thread.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace vemo::system::io::detail {

template <typename T>
class DefaultInitAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };

    DefaultInitAllocator() = default;
    template <typename U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept
    {
    }

    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(place)) U;
    }

    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

} // namespace vemo::system::io::detail
