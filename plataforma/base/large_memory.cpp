#include "plataforma/base/large_memory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;

// The size a block of Bytes really takes, and whether it lies on huge pages: from one huge
// page on.
bool IsLarge(std::size_t Bytes) {
    return Bytes >= HugePage;
}

std::size_t Rounded(std::size_t Bytes) {
    return (Bytes + HugePage - 1) / HugePage * HugePage;
}

} // namespace

void* AllocateLarge(std::size_t& Bytes) {
    if (!IsLarge(Bytes)) return ::operator new(Bytes);
    Bytes = Rounded(Bytes);
    void* block = ::operator new(Bytes, std::align_val_t(HugePage));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, Bytes, MADV_HUGEPAGE); // advice only: without huge pages it still works
#endif
    return block;
}

void FreeLarge(void* Block, std::size_t Bytes) noexcept {
    if (!Block) return;
    if (IsLarge(Bytes))
        ::operator delete(Block, Rounded(Bytes), std::align_val_t(HugePage));
    else
        ::operator delete(Block, Bytes);
}
