#pragma once
// Unordered lists of bindings that know their own index, for O(1) removal.

#include <cstddef>
#include <vector>

namespace engine::detail {

template <typename T, std::size_t T::*Slot>
void slotAdd(std::vector<T*>& list, T& item) {
    item.*Slot = list.size();
    list.push_back(&item);
}

template <typename T, std::size_t T::*Slot>
void slotRemove(std::vector<T*>& list, T& item) {
    std::size_t i = item.*Slot;
    list[i] = list.back();
    list[i]->*Slot = i;
    list.pop_back();
}

}  // namespace engine::detail
