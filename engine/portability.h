// Compiler attributes and processor checks, spelled once for GCC and Clang.
#pragma once

#define ARDENIX_ALWAYS_INLINE [[gnu::always_inline]] inline
#define ARDENIX_PRINTF_FORMAT(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))
#define ARDENIX_PREFETCH(address) __builtin_prefetch(address)

// A function built for processors with popcnt, chosen at run time with cpu_has_popcnt(): the
// baseline build must run everywhere. (One build per function and a flag, rather than
// target_clones, which Clang cannot call across a static library.)
#if defined(__x86_64__) || defined(__i386__)
#define ARDENIX_TARGET_POPCNT [[gnu::target("popcnt")]]
inline bool cpu_has_popcnt() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt");
}
#else
#define ARDENIX_TARGET_POPCNT
inline bool cpu_has_popcnt() { return false; }
#endif
