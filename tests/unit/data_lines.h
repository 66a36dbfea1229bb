#pragma once
// The lines of the generated puzzle sets: fields separated by ':'.

#include <string>
#include <vector>

namespace ana::testing {

inline std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> f;
    for (std::size_t at = 0;;) {
        const std::size_t colon = line.find(':', at);
        f.push_back(line.substr(at, colon - at));
        if (colon == std::string::npos) break;
        at = colon + 1;
    }
    return f;
}

}  // namespace ana::testing
