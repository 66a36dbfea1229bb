#pragma once
// The build targets every x86-64, whose baseline has no population count instruction:
// std::popcount there is a library call. A hot function marked ANA_POPCOUNT_CLONES is
// built twice, with and without the instruction, and the loader picks the one the
// processor runs.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ANA_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define ANA_POPCOUNT_CLONES
#endif
