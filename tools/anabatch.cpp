// anabatch: the analysis of the programs without a window. For each puzzle file it does
// what the load button and then the analyse button do, on a canvas that draws nothing,
// and prints one JSON object per line. Nothing is written or renamed without --save.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "classic/puzzle_file.h"
#include "core/analysis_run.h"
#include "core/board_view.h"
#include "core/clock.h"

namespace {

using namespace ana;

struct Options {
    std::string program;
    std::string limit = "100";
    bool save = false;
    std::string saveFolder;
    std::vector<std::string> files;
};

int usage(const char* why) {
    std::fprintf(stderr,
                 "anabatch: %s\nusage: anabatch --program ana9x9 [--limit N] [--save] "
                 "[--save-folder DIR] FILE...\n",
                 why);
    return 2;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char ch : s) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out + "\"";
}

// Nine rows of file characters as a JSON array.
std::string jsonRows(const std::string& cells) {
    std::string out = "[";
    for (int r = 0; r < 9; ++r) out += (r ? "," : "") + jsonString(cells.substr(r * 9, 9));
    return out + "]";
}

void analyseFile(const Options& o, const std::string& path) {
    ClassicModel m;
    NullCanvas canvas;
    m.saveFolder = o.saveFolder;
    const std::size_t slash = o.saveFolder.find_last_of('/');
    m.saveFolderRoot = slash == std::string::npos ? o.saveFolder : o.saveFolder.substr(0, slash);

    // The load button.
    statusReset(m, canvas);
    whiteOut(m, canvas);
    m.clearUpTo(m.entrySlot);
    m.dirtyFlag = 0;
    m.currentFileName = path;
    CellBytes cells;
    if (IoResult r = loadPuzzleFile(m, path, cells); !r) {
        std::cout << "{\"file\":" << jsonString(path) << ",\"error\":" << jsonString(r.reason)
                  << "}\n";
        return;
    }
    m.startTime = nowDays();
    fullRedraw(m, canvas);

    // The analyse button.
    m.tentativeFlag = 0;
    m.startTime = nowDays();
    m.runningFlag = 1;
    const SharedText limit(o.limit);
    RunOptions options;
    options.files.enabled = o.save;
    const RunReport report = runAnalysis(m, canvas, limit, options);

    std::cout << "{\"file\":" << jsonString(path) << ",\"verdict\":" << jsonString(canvas.label(2))
              << ",\"label3\":" << jsonString(canvas.label(3))
              << ",\"label4\":" << jsonString(canvas.label(4))
              << ",\"solutions\":" << m.solutionCount
              << ",\"stopped\":" << (m.outcomeState == 0 ? "true" : "false") << ",\"answer\":"
              << jsonRows(report.answer.empty() ? std::string(81, ' ') : report.answer)
              << ",\"entry\":" << jsonRows(fileCharacters(m, m.entrySlot))
              << ",\"checks\":" << report.checks << ",\"rounds\":" << report.rounds
              << ",\"seconds\":" << report.seconds;
    if (!report.error.empty()) std::cout << ",\"error\":" << jsonString(report.error);
    std::cout << "}\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const char* home = std::getenv("HOME");
    o.saveFolder = std::string(home ? home : ".") + "/解析/数独";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--program") {
            const char* v = value();
            if (!v) return usage("--program needs a name");
            o.program = v;
        } else if (a == "--limit") {
            const char* v = value();
            if (!v) return usage("--limit needs a number");
            o.limit = v;
        } else if (a == "--save") {
            o.save = true;
        } else if (a == "--save-folder") {
            const char* v = value();
            if (!v) return usage("--save-folder needs a folder");
            o.saveFolder = v;
        } else if (a.rfind("--", 0) == 0) {
            return usage(("unknown option " + a).c_str());
        } else {
            o.files.push_back(a);
        }
    }
    if (o.program != "ana9x9") return usage("only --program ana9x9 is built so far");
    if (o.files.empty()) return usage("no puzzle file given");
    for (const std::string& f : o.files) analyseFile(o, f);
    return 0;
}
