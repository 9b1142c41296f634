#pragma once
// Memory for the large arrays of a pass over a great many rows (the keys and orders of a
// sort, slabs of small objects). A block of a few megabytes from the general heap is mapped
// afresh and faulted in one small page at a time, every time it is taken; here a large block
// is laid on huge pages where the system offers them, a whole number of them on their
// boundary, so that it faults in a few hundred times fewer pages. Smaller blocks come from
// the general heap as usual.

#include <cstddef>
#include <new>
#include <vector>

// Bytes is rounded up to what the block really holds (a whole number of huge pages for a
// large block); FreeLarge takes either size back.
void* AllocateLarge(std::size_t& Bytes);
void FreeLarge(void* Block, std::size_t Bytes) noexcept;

// The allocator of vectors that may grow large.
template <class T> struct TLargeAllocator {
    using value_type = T;
    TLargeAllocator() = default;
    template <class U> TLargeAllocator(const TLargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t N) {
        if (N > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        std::size_t bytes = N * sizeof(T);
        return static_cast<T*>(AllocateLarge(bytes));
    }
    void deallocate(T* P, std::size_t N) noexcept { FreeLarge(P, N * sizeof(T)); }
    template <class U> bool operator==(const TLargeAllocator<U>&) const noexcept { return true; }
};

template <class T> using TLargeVector = std::vector<T, TLargeAllocator<T>>;
