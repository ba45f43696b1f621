// The allocator of a batch's records: it asks the kernel to back a block
// of many megabytes with huge pages, so that the block is faulted in 2 MiB
// at a time rather than 4 KiB; making a batch of 350 MB spent most of its
// time in page faults. Where the kernel does not offer them, it is the
// plain allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vantorel_python {

inline void adviseHugePages(void* block, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t huge = uintptr_t{2} << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(huge - 1);
    // Only advice: a kernel that refuses it leaves the block as it is.
    if (end > begin) (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)block;
    (void)size;
#endif
}

template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        T* block = std::allocator<T>().allocate(count);
        adviseHugePages(block, count * sizeof(T));
        return block;
    }
    void deallocate(T* block, size_t count) noexcept { std::allocator<T>().deallocate(block, count); }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace vantorel_python
