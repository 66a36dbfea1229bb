// Feeds arbitrary bytes to ana15's break-file reader. Beside the sanitizers' own findings
// (a read past the end of the input included), it aborts when a file is taken whose
// stack top lies outside the stack, or whose state written again does not read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "large/break_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using V = ana::Large15;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ana::large::BreakState state;
    std::string why;
    if (!ana::large::parseBreakFile<V>(bytes, state, why)) return 0;
    if (state.stackTop < 1 || state.stackTop >= V::kStackCapacity) std::abort();
    if (state.stack.size() != static_cast<std::size_t>(state.stackTop)) std::abort();
    auto m = std::make_unique<ana::LargeModel<V>>();
    ana::large::applyBreakState(*m, state);
    const std::string again = ana::large::breakFileContents(*m, state.elapsed);
    ana::large::BreakState reread;
    if (!ana::large::parseBreakFile<V>(again, reread, why)) std::abort();
    if (reread.planes != state.planes || reread.stack != state.stack) std::abort();
    return 0;
}
