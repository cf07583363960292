// The ordering of the command buttons: for each position, every later element
// that sorts before it is swapped in. Not stable, on purpose: equal keys end in
// the order users know from the tabs (keys 5, 5, 3 given as A, B, C end as
// C, B, A), which std::sort does not promise.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {

template <class T, class Less>
void exchangeSort(std::vector<T>& items, Less less)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t k = i + 1; k < items.size(); ++k) {
            if (less(items[k], items[i])) std::swap(items[i], items[k]);
        }
    }
}

} // namespace vemo::kairon::pilot_deck
