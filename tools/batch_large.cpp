#include "batch.h"

namespace anabatch {
static std::string notYet(const std::string& path) {
    return "{\"file\":" + jsonString(path) + ",\"error\":\"not built\"}";
}
std::string analyseLarge15(const Options&, const std::string& p) { return notYet(p); }
std::string analyseLarge16(const Options&, const std::string& p) { return notYet(p); }
std::string analyseLarge25(const Options&, const std::string& p) { return notYet(p); }
std::string analyseLarge28(const Options&, const std::string& p) { return notYet(p); }
}  // namespace anabatch
