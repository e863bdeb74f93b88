// Keeps the compiler from dropping or hoisting the benchmark's counted operations: an operation
// whose result nobody reads, or whose operands never change, would otherwise be done once or not
// at all. Both barriers emit no instruction; they only tell the optimiser what it may not assume.
#pragma once

#include <type_traits>

namespace OptimizationBarrier {

// The value counts as read here, so the work that produced it must have been done.
template<typename T>
[[gnu::always_inline]] inline void keep(const T& value)
{
#if defined(__clang__)
    asm volatile("" : : "r,m"(value) : "memory");
#else
    if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(void*))
        asm volatile("" : : "r,m"(value) : "memory");
    else
        asm volatile("" : : "m"(value) : "memory");
#endif
}

// The value may have changed here, so work on it cannot be moved out of the loop around it.
template<typename T>
[[gnu::always_inline]] inline void forget(T& value)
{
#if defined(__clang__)
    asm volatile("" : "+r,m"(value) : : "memory");
#else
    if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(void*))
        asm volatile("" : "+m,r"(value) : : "memory");
    else
        asm volatile("" : "+m"(value) : : "memory");
#endif
}

}
