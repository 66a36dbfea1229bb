#pragma once
// The large-grid engine as the windows and anabatch use it: the run, the requests, the
// drawings and the files, for Large15, Large16, Large25 and Large28.

#include "large/analysis_run.h"
#include "large/requests.h"

namespace ana::large {

// The four runs, compiled once in large_engine.cpp.
#define ANA_LARGE_RUN(V) \
    template RunResult runAnalysis(LargeModel<V>&, Canvas&, ProgramRules<V>&, const RunSettings&)
extern ANA_LARGE_RUN(Large15);
extern ANA_LARGE_RUN(Large16);
extern ANA_LARGE_RUN(Large25);
extern ANA_LARGE_RUN(Large28);

}  // namespace ana::large
