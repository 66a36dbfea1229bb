#pragma once
// The large-grid engine as the windows and anabatch use it: the run, the requests, the
// drawings and the files, for Large15, Large16, Large25 and Large28.

#include "large/analysis_run.h"
#include "large/requests.h"

namespace ana::large {

#define ANA_LARGE_PROGRAM(V)                                                                    \
    extern template RunReport runAnalysis<V, LargeRules<V, void (*)(LargeModel<V>&, Canvas&)>>( \
        LargeModel<V>&, Canvas&, LargeRules<V, void (*)(LargeModel<V>&, Canvas&)>&,             \
        const RunOptions&);
ANA_LARGE_PROGRAM(Large15)
ANA_LARGE_PROGRAM(Large16)
ANA_LARGE_PROGRAM(Large25)
ANA_LARGE_PROGRAM(Large28)
#undef ANA_LARGE_PROGRAM

}  // namespace ana::large
