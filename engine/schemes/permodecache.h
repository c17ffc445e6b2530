// One value per mode, made the first time its mode asks for it: the tables and readers that
// a built-in mode's letters alone decide.
#pragma once
#include <array>
#include <cstddef>
#include <mutex>

#include "engine/schemes/modes.h"

// A slot for each row of modeTable and one for unlistedMode (modeIndex's modeCount).
template <class T>
struct perModeCache {
    std::array<std::once_flag, modeCount + 1> Made;
    std::array<T, modeCount + 1> Values;
};

// The cache's value for the mode, made by make() at the first call for it; safe from several
// threads at once.
template <class T, class Make>
const T& cachedForMode(perModeCache<T>& cache, const modeRecord& m, Make&& make) {
    const size_t k = modeIndex(m);
    std::call_once(cache.Made[k], [&] { cache.Values[k] = make(); });
    return cache.Values[k];
}
