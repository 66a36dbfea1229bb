// The four programs' runs are compiled once here for everything that links the engine.

#include "large/large_engine.h"

namespace ana::large {

ANA_LARGE_RUN(Large15);
ANA_LARGE_RUN(Large16);
ANA_LARGE_RUN(Large25);
ANA_LARGE_RUN(Large28);

}  // namespace ana::large
