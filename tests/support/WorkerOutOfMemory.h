// Memory running out on worker threads, for the tests of what a window shows then: while Armed, every allocation
// through operator new of kLargeBytes or more made off the thread that started the program fails. It replaces
// the program's operator new, so one source file of a test program includes it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <thread>

namespace worker_out_of_memory {

inline constexpr std::size_t kLargeBytes = 16 * 1024;
inline std::atomic_bool Armed{false};
inline const std::thread::id kWindowThread = std::this_thread::get_id();

// Armed for the life of the object.
struct TArmed {
    TArmed() { Armed = true; }
    ~TArmed() { Armed = false; }
    TArmed(const TArmed&) = delete;
    TArmed& operator=(const TArmed&) = delete;
};

}  // namespace worker_out_of_memory

void* operator new(std::size_t size) {
    namespace oom = worker_out_of_memory;
    if (size >= oom::kLargeBytes && oom::Armed.load() && std::this_thread::get_id() != oom::kWindowThread)
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
