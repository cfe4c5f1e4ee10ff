// The x86-64 vector extensions the processor has and the system lets a program use,
// for the loops that choose their kernel at run time. With glibc they are read from
// what the dynamic loader found when the process started: no cpuid of our own. In a
// virtual machine every cpuid traps to the hypervisor (5 us each here), and
// __builtin_cpu_supports brings in libgcc's start-up code, which ran up to 13 of them
// before main in every run, about a twentieth of a headless run.
#pragma once

#if defined(__x86_64__)

#if defined(__GLIBC__)
#include <sys/platform/x86.h>

inline bool cpuHasSsse3() { return CPU_FEATURE_ACTIVE(SSSE3); }
inline bool cpuHasAvx() { return CPU_FEATURE_ACTIVE(AVX); }
inline bool cpuHasAvx2() { return CPU_FEATURE_ACTIVE(AVX2); }
#else
inline bool cpuHasSsse3() { return __builtin_cpu_init(), __builtin_cpu_supports("ssse3"); }
inline bool cpuHasAvx() { return __builtin_cpu_init(), __builtin_cpu_supports("avx"); }
inline bool cpuHasAvx2() { return __builtin_cpu_init(), __builtin_cpu_supports("avx2"); }
#endif

#endif
