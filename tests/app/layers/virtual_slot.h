// The vtable position of a virtual member function, counting the destructor as
// position 0 as plug-ins do; lets a test pin an interface's binding order.
// Itanium C++ ABI (GCC and clang): a pointer to a virtual member holds 1 plus
// the entry's byte offset, and a virtual destructor takes the first two entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

template <class Member>
int virtualSlot(Member member)
{
    struct Representation {
        uintptr_t pointer;
        ptrdiff_t adjustment;
    };
    static_assert(sizeof(Member) == sizeof(Representation), "not a pointer to a member function");
    Representation representation;
    std::memcpy(&representation, &member, sizeof representation);
    if ((representation.pointer & 1) == 0) return -1;  // not virtual
    return int((representation.pointer - 1) / sizeof(void*)) - 1;
}

template <class... Members>
std::vector<int> virtualSlots(Members... members)
{
    return {virtualSlot(members)...};
}

// first, first + 1, … count values.
inline std::vector<int> consecutiveSlots(int first, int count)
{
    std::vector<int> slotNumbers;
    for (int i = 0; i < count; ++i) slotNumbers.push_back(first + i);
    return slotNumbers;
}

} // namespace vemo::kairon::pilot_deck::test
