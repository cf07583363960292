// The one re-binding step of the line selection and the area store, after the
// robot renumbered or changed its lines or areas: entries of the key whose id
// is still current stay; each other entry takes a current item of the same
// geometry whose id no entry holds (appended after the key's entries) or is
// dropped. Hashes the ids, so it is linear in the items; only the vanished
// entries are searched by geometry. GUI thread.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

namespace vemo::kairon::pilot_deck {

// idOf(entry or item) gives an id; sameGeometry(entry, item) compares;
// rebound(entry, item) gives the entry that replaces a vanished one.
template <typename Entry, typename Item, typename IdOf, typename SameGeometry, typename Rebound>
void rebindEntries(std::multimap<int32_t, Entry>& entries, int32_t key, const std::vector<Item>& current, IdOf idOf,
                   SameGeometry sameGeometry, Rebound rebound)
{
    using Id = decltype(idOf(current.front()));
    std::unordered_set<Id> currentIds;
    currentIds.reserve(current.size());
    for (const Item& item : current) currentIds.insert(idOf(item));

    std::vector<Entry> vanished;
    auto range = entries.equal_range(key);
    for (auto entry = range.first; entry != range.second;) {
        if (currentIds.count(idOf(entry->second)) != 0) {
            ++entry;
        } else {
            vanished.push_back(entry->second);
            entry = entries.erase(entry);
        }
    }
    if (vanished.empty()) return;

    std::unordered_set<Id> heldIds;
    range = entries.equal_range(key);
    for (auto entry = range.first; entry != range.second; ++entry) heldIds.insert(idOf(entry->second));
    for (const Item& item : current) {
        if (heldIds.count(idOf(item)) != 0) continue;
        // Several vanished entries of one geometry all attach to this item.
        for (auto old = vanished.begin(); old != vanished.end();) {
            if (!sameGeometry(*old, item)) {
                ++old;
                continue;
            }
            entries.emplace(key, rebound(*old, item));
            heldIds.insert(idOf(item));
            old = vanished.erase(old);
        }
    }
}

} // namespace vemo::kairon::pilot_deck
