// Feeds arbitrary bytes to the break-file reader of the four large programs (only the
// program whose layout the length fits can take them) and resumes whatever is taken for
// a bounded number of checks, so the sanitizers watch the search run on what the file
// set, not just the parse. Beside their findings it aborts when a taken file's stack top
// lies outside the stack, or when its state written again does not read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

#include "large/large_engine.h"

namespace {

constexpr long long kChecks = 300;

template <class V>
void resumeAsProgram(std::string_view bytes) {
    using namespace ana;
    const Result<large::BreakState> parsed = large::parseBreakFile<V>(bytes);
    if (!parsed) return;
    const large::BreakState& state = *parsed;
    if (state.stackTop < 1 || state.stackTop >= V::kStackCapacity) std::abort();
    if (state.stack.size() != static_cast<std::size_t>(state.stackTop)) std::abort();
    // The load's check of the search against its puzzle runs on whatever was taken; the
    // resume below goes on either way, so the search still meets every board.
    (void)large::searchFitsPuzzle<V>(state, state.diagonalByte && state.diagonal);
    auto m = std::make_unique<LargeModel<V>>();
    large::takeBreakState(*m, state, "/nowhere/Break-0-.txt");
    const std::string again = large::breakFileContents(*m, state.elapsed);
    const Result<large::BreakState> reread = large::parseBreakFile<V>(again);
    if (!reread) std::abort();
    if (reread->planes != state.planes || reread->stack != state.stack) std::abort();

    // The resume as the analyse button starts it, writing nothing, stopped as "中断" stops
    // it after the last check allowed.
    NullCanvas canvas;
    large::analyseRequest(*m);
    long long checks = 0;
    large::LargeRules<V, std::function<void(LargeModel<V>&, Canvas&)>> rules{
        [&](LargeModel<V>& mm, Canvas& c) {
            large::consistencyCheck(mm, c);
            if (++checks >= kChecks) large::abortRequest(mm);
        }};
    RunSettings options;
    options.files.enabled = false;
    large::runAnalysis(*m, canvas, rules, options);
    if (checks > kChecks || m->runningFlag != 0 || m->abortFlag != Abort::None) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    resumeAsProgram<ana::Large15>(bytes);
    resumeAsProgram<ana::Large16>(bytes);
    resumeAsProgram<ana::Large25>(bytes);
    resumeAsProgram<ana::Large28>(bytes);
    return 0;
}
