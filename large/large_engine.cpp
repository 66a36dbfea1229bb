// The four programs' runs are compiled once here for everything that links the engine.

#include "large/large_engine.h"

namespace ana::large {

#define ANA_LARGE_PROGRAM(V)                                                             \
    template RunReport runAnalysis<V, LargeRules<V, void (*)(LargeModel<V>&, Canvas&)>>( \
        LargeModel<V>&, Canvas&, LargeRules<V, void (*)(LargeModel<V>&, Canvas&)>&,      \
        const RunOptions&);
ANA_LARGE_PROGRAM(Large15)
ANA_LARGE_PROGRAM(Large16)
ANA_LARGE_PROGRAM(Large25)
ANA_LARGE_PROGRAM(Large28)
#undef ANA_LARGE_PROGRAM

}  // namespace ana::large
