#pragma once
// The build targets every x86-64, whose baseline has no population count instruction
// (std::popcount there is a library call) and registers half as wide as AVX2's. A hot
// function marked ANA_HARDWARE_CLONES is built three times: for processors with AVX2
// (whose registers take more cells of a loop at once), with the population count only,
// and for the baseline; the loader picks the one the processor runs. A function such a
// one calls is built for the baseline unless it is inlined into each build:
// ANA_INLINED_IN_CLONES makes sure of it. Under ThreadSanitizer there is one build: the
// loader calls the picking function before the sanitizer's runtime is up, and its
// instrumented code then crashes the program before main.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define ANA_HARDWARE_CLONES __attribute__((target_clones("arch=x86-64-v3", "popcnt", "default")))
#define ANA_INLINED_IN_CLONES __attribute__((always_inline)) inline
#else
#define ANA_HARDWARE_CLONES
#define ANA_INLINED_IN_CLONES inline
#endif
