#pragma once
// The build targets every x86-64, whose baseline has no population count instruction:
// std::popcount there is a library call. A hot function marked ANA_POPCOUNT_CLONES is
// built three times, for processors with AVX2 (whose wider registers take several cells
// of a loop at once), with the population count only, and for the baseline; the loader
// picks the one the processor runs. A function such a one calls is built for the
// baseline unless it is inlined into each build: ANA_INLINED_IN_CLONES makes sure of it.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ANA_POPCOUNT_CLONES __attribute__((target_clones("arch=x86-64-v3", "popcnt", "default")))
#define ANA_INLINED_IN_CLONES __attribute__((always_inline)) inline
#else
#define ANA_POPCOUNT_CLONES
#define ANA_INLINED_IN_CLONES inline
#endif
