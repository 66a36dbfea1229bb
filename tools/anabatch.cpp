// anabatch: the analysis of the programs without a window. For each puzzle file it does
// what the program's load button and then its analyse button do, on a canvas that draws
// nothing, and prints one JSON object per line, in the order of the files given. Nothing
// is written or renamed without --save.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch.h"
#include "classic/analysis_run.h"
#include "core/file_io.h"
#include "programs/registry.h"

namespace {

using namespace anabatch;

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "anabatch: %s\nusage: anabatch --program %s [--limit N] [--jobs N] [--save] "
                 "[--save-folder DIR] [--abort-after-checks K] [--max-seconds S] [--exact] "
                 "[--exact-only] [--exact-cap N] (FILE... | --strings FILE|-)\n",
                 why.c_str(), ana::programNames().c_str());
    return 2;
}

// Files analysed on several threads, each file with its own model; lines are printed
// in input order as soon as every earlier one is out.
void analyseAll(const ana::ProgramRecord& program, const Options& o,
                const std::vector<Input>& files, unsigned jobs) {
    std::vector<std::optional<std::string>> lines(files.size());
    std::mutex mutex;
    std::condition_variable ready;
    std::size_t next = 0;
    auto work = [&] {
        for (;;) {
            std::size_t i;
            {
                std::lock_guard lock(mutex);
                if (next == files.size()) return;
                i = next++;
            }
            std::string line = analyseFile(program, o, files[i]);
            {
                std::lock_guard lock(mutex);
                lines[i] = std::move(line);
            }
            ready.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(work);
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return lines[i].has_value(); });
        std::cout << *lines[i] << '\n' << std::flush;
        lines[i].reset();
    }
    for (std::thread& t : threads) t.join();
}

// Each line of the source ("-": standard input) as a puzzle text, kept in memory; no line
// is written anywhere. A line longer than any board's text keeps only enough of itself
// for the reader to refuse it, so one huge line costs no memory. Blank lines are skipped.
bool readStrings(const char* source, std::vector<Input>& inputs, std::string& why) {
    std::ifstream file;
    const bool standardInput = std::string(source) == "-";
    if (!standardInput) {
        file.open(source, std::ios::binary);
        if (!file) {
            why = std::string("cannot read ") + source + ": " + std::strerror(errno);
            return false;
        }
    }
    std::istream& in = standardInput ? std::cin : file;
    int number = 0;
    std::string line;
    bool open = false;  // a line has begun and not ended
    const auto end = [&] {
        ++number;
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            inputs.push_back({{}, std::string(source) + ":" + std::to_string(number), line});
        }
        line.clear();
        open = false;
    };
    std::vector<char> buffer(1 << 16);
    for (;;) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        for (std::size_t at = 0; at < got;) {
            const char* from = buffer.data() + at;
            const auto* newline = static_cast<const char*>(std::memchr(from, '\n', got - at));
            const std::size_t piece = newline ? static_cast<std::size_t>(newline - from) : got - at;
            if (line.size() <= ana::kLongestPuzzleText) {
                line.append(from, std::min(piece, ana::kLongestPuzzleText + 1 - line.size()));
            }
            open = true;
            at += piece;
            if (newline) {
                end();
                ++at;
            }
        }
    }
    if (in.bad()) {
        why = std::string("cannot read ") + source + ": " + std::strerror(errno);
        return false;
    }
    if (open) end();
    return true;
}

// A plain whole number lo..hi: digits alone, no sign or space, as the limit box reads.
bool parseWhole(const char* text, long long lo, long long hi, long long& value) {
    const char* end = text + std::strlen(text);
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(text, end, v);
    if (ec != std::errc() || ptr != end || v < lo || v > hi) return false;
    value = v;
    return true;
}

// The save folder and the folders above it, made at once as mkdir -p makes them, so a
// folder that cannot be made or written into is told before anything is analysed, with
// the system's reason, not after every analysis. Empty when it is there to write into.
std::string makeSaveFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A file of that name in the way need not be an error to create_directories.
    if (!error && !std::filesystem::is_directory(folder, error) && !error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) return error.message();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

// A plain decimal above 0 such as "2" or "0.5"; no sign, exponent, "inf" or "nan".
bool parseSeconds(const char* text, double& value) {
    const char* end = text + std::strlen(text);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text, end, v, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !(v > 0) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ana::ignoreFileSizeSignal();
    Options o;
    std::string programName;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> files;
    const char* strings = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--program") {
            const char* v = value();
            if (!v) return usage("--program needs a name");
            programName = v;
        } else if (a == "--limit") {
            // Read as the limit box is read; a limit the box refuses is a bad argument.
            const char* v = value();
            int limit = 0;
            if (!v || !ana::classic::parseAssumptionLimit(v, limit)) {
                return usage("--limit needs a whole number 0..9999");
            }
            o.limit = v;
        } else if (a == "--jobs") {
            const char* v = value();
            long long n = 0;
            if (!v || !parseWhole(v, 1, 256, n)) return usage("--jobs needs a number 1..256");
            jobs = static_cast<unsigned>(n);
        } else if (a == "--abort-after-checks") {
            const char* v = value();
            if (!v ||
                !parseWhole(v, 1, std::numeric_limits<long long>::max(), o.abortAfterChecks)) {
                return usage("--abort-after-checks needs a number from 1");
            }
        } else if (a == "--max-seconds") {
            const char* v = value();
            if (!v || !parseSeconds(v, o.maxSeconds)) {
                return usage("--max-seconds needs a number of seconds above 0");
            }
        } else if (a == "--exact") {
            o.exact = true;
        } else if (a == "--exact-only") {
            o.exactOnly = true;
        } else if (a == "--exact-cap") {
            const char* v = value();
            long long cap = 0;
            if (!v || !parseWhole(v, 1, 10000, cap)) {
                return usage("--exact-cap needs a number 1..10000");
            }
            o.exactCap = static_cast<int>(cap);
        } else if (a == "--strings") {
            strings = value();
            if (!strings || *strings == '\0') return usage("--strings needs a file or -");
        } else if (a == "--save") {
            o.save = true;
        } else if (a == "--save-folder") {
            const char* v = value();
            if (!v || *v == '\0') return usage("--save-folder needs a folder");
            o.saveFolder = v;
            o.saveFolderGiven = true;
        } else if (a.rfind("--", 0) == 0) {
            return usage("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }
    const ana::ProgramRecord* program = ana::findProgram(programName);
    if (!program) return usage("--program takes " + ana::programNames());
    if (strings && !files.empty()) return usage("--strings takes no puzzle files beside it");
    if (o.exactOnly && (o.save || o.saveFolderGiven || o.abortAfterChecks > 0)) {
        return usage(
            "--exact-only runs no analysis: no --save, --save-folder or "
            "--abort-after-checks");
    }
    if (!strings && files.empty()) return usage("no puzzle file given");
    if (o.saveFolder.empty()) {
        const char* home = std::getenv("HOME");
        o.saveFolder = std::string(home ? home : ".") + "/解析/" + program->saveFolder();
    }
    if (o.save || o.saveFolderGiven) {
        if (const std::string why = makeSaveFolder(o.saveFolder); !why.empty()) {
            std::fprintf(stderr, "anabatch: cannot make or write into the save folder %s: %s\n",
                         o.saveFolder.c_str(), why.c_str());
            return 2;
        }
        ana::removeStaleTemporaryFiles(o.saveFolder);
    }
    std::vector<Input> inputs;
    for (const std::string& f : files) inputs.push_back({f, f, {}});
    if (strings) {
        std::string why;
        if (!readStrings(strings, inputs, why)) {
            std::fprintf(stderr, "anabatch: %s\n", why.c_str());
            return 1;
        }
    }
    analyseAll(*program, o, inputs, jobs);
    return 0;
}
