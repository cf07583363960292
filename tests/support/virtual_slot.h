// The vtable position of a virtual member function; lets a test pin an
// interface's binding order. Itanium C++ ABI (GCC and clang): a pointer to a
// virtual member holds 1 plus the entry's byte offset, and a virtual
// destructor takes the first two entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pilotdeck::test {

// The entry's index from the vtable's start; -1 for a member that is not virtual.
template <class Member>
int vtableEntry(Member member)
{
    struct Representation {
        uintptr_t pointer;
        ptrdiff_t adjustment;
    };
    static_assert(sizeof(Member) == sizeof(Representation), "not a pointer to a member function");
    Representation representation;
    std::memcpy(&representation, &member, sizeof representation);
    if ((representation.pointer & 1) == 0) return -1;
    return int((representation.pointer - 1) / sizeof(void*));
}

// Counting the virtual destructor as position 0, as plug-ins do.
template <class Member>
int virtualSlot(Member member)
{
    const int entry = vtableEntry(member);
    return entry < 0 ? -1 : entry - 1;
}

template <class... Members>
std::vector<int> virtualSlots(Members... members)
{
    return {virtualSlot(members)...};
}

template <class... Members>
std::vector<int> vtableEntries(Members... members)
{
    return {vtableEntry(members)...};
}

// first, first + 1, … count values.
inline std::vector<int> consecutiveSlots(int first, int count)
{
    std::vector<int> slotNumbers;
    for (int i = 0; i < count; ++i) slotNumbers.push_back(first + i);
    return slotNumbers;
}

} // namespace pilotdeck::test
