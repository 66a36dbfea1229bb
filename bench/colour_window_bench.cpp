// The colour analysis with the window shown against the same analysis headless: the
// window's own analyse button, worker and image canvas, over the puzzles of
// tests/data/colour per program and genre (each set repeated until its headless runs
// take a second), and the ratio of the two times. Goal: at most 1.3. Beside the times,
// the processor time of the analysing thread alone, which other load on the machine
// does not inflate. Run it on the real X11 platform under Xvfb as well as offscreen:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/colour_window_bench
//   QT_QPA_PLATFORM=offscreen build/bench/colour_window_bench
// --sets DIR reads ana9c.txt and ana12c.txt there, in the same lines, instead
// (bench/data/colour holds analyses of a second or so, as users wait for; most of
// tests/data/colour take a millisecond, where drawing the finished board once weighs).

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/rate.h"
#include "colour/form1.h"
#include "platform/frame_canvas.h"
#include "tests/unit/colour_cases.h"

namespace {

using namespace ana;
using bench::Clock;
using bench::since;
using bench::threadSeconds;
using bench::Times;

std::string g_folder;  // empty: tests/data/colour

// "name:genre:diag:box:entries:colours:count:answer" lines, as tests/data/colour has them.
std::vector<testing::ColourCase> casesOf(const std::string& program) {
    if (g_folder.empty()) return testing::colourCases(program);
    std::vector<testing::ColourCase> cases;
    std::ifstream in(g_folder + "/" + program + ".txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, ':');) f.push_back(field);
        if (f.size() < 6) continue;
        cases.push_back({f[0], static_cast<Genre>(std::stoi(f[1])), f[2] == "1", f[3] == "1", f[4],
                         f[5], 1, ""});
    }
    return cases;
}

// One headless run, as the window's would be, and its seconds.
template <class V>
Times runHeadless(const testing::ColourCase& c) {
    ColourModel<V> m;
    NullCanvas canvas;
    testing::setColourCase(m, c);
    if (ana::colour::analyseChecks(m)) return {};
    m.runningFlag = 1;
    ana::RunSettings options;
    options.files.enabled = false;
    const auto start = Clock::now();
    const double cpu = threadSeconds();
    ana::colour::analyse<V>(m, canvas, nullptr, options);
    return {since(start), threadSeconds() - cpu};
}

// The set, repeated until its headless runs take a second.
template <class V>
std::vector<testing::ColourCase> repeated(const std::vector<testing::ColourCase>& cases) {
    std::vector<testing::ColourCase> all;
    for (double seconds = 0; seconds < 1.0 && !cases.empty();) {
        for (const auto& c : cases) {
            seconds += runHeadless<V>(c).wall;
            all.push_back(c);
        }
    }
    return all;
}

template <class V>
Times headless(const std::vector<testing::ColourCase>& cases) {
    Times total;
    for (const auto& c : cases) {
        const Times t = runHeadless<V>(c);
        total.wall += t.wall;
        total.cpu += t.cpu;
    }
    return total;
}

// The time of the runs on the window's worker; starting and waiting are the bench's own.
template <class V>
class TimedProgram : public ana::colour::ProgramOf<V> {
  public:
    TimedProgram() : ana::colour::ProgramOf<V>("/nonexistent", "/nonexistent/x") {
        this->setRunSettings({FileActions{false}, false, {}});
    }
    RunResult run(Canvas& canvas) override {
        const auto start = Clock::now();
        const double cpu = threadSeconds();
        RunResult r = ana::colour::ProgramOf<V>::run(canvas);
        // The worker hands the run's last drawings to the picture before it ends.
        if (auto* frames = dynamic_cast<platform::FrameCanvas*>(&canvas)) frames->flush();
        times.cpu += threadSeconds() - cpu;
        times.wall += since(start);
        return r;
    }
    Times times;
};

template <class V>
Times windowed(const std::vector<testing::ColourCase>& cases, const ::colour::layout::Window& t) {
    TimedProgram<V> program;
    platform::ScriptedDialogs dialogs;
    ::colour::TForm1 form(program, t, dialogs);
    form.show();
    QApplication::processEvents();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (program.runningFlag() == 0) loop.quit();
    });
    poll.start(1);
    auto& m = program.model();
    for (const auto& c : cases) {
        m.clearUpTo(m.entrySlot);
        testing::setColourCase(m, c);
        form.analyseClicked();
        if (program.runningFlag() == 1) loop.exec();
        form.waitForRun();
    }
    QApplication::processEvents();
    return program.times;
}

template <class V>
void rows(const char* program, const ::colour::layout::Window& table) {
    const char* genres[] = {"", "通常", "ﾂｰﾄﾝｶﾗｰ", "ジグザグ", "偶数奇数", "ﾌﾙｶﾗｰ"};
    const auto all = casesOf(program);
    for (int g = 1; g <= 5; ++g) {
        std::vector<testing::ColourCase> set;
        for (const auto& c : all) {
            if (static_cast<int>(c.genre) == g && c.count >= 0) set.push_back(c);
        }
        if (set.empty()) continue;
        const auto cases = repeated<V>(set);
        const Times h = headless<V>(cases);
        const Times w = windowed<V>(cases, table);
        std::printf("%-7s %-14s %6zu %10.2f %10.2f %6.2f %10.2f %10.2f %6.2f\n", program, genres[g],
                    cases.size(), h.wall, w.wall, w.wall / h.wall, h.cpu, w.cpu, w.cpu / h.cpu);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--sets") g_folder = argv[++i];
    }
    std::printf("%-7s %-10s %6s %10s %10s %6s %10s %10s %6s\n", "program", "genre", "runs",
                "headless s", "window s", "ratio", "cpu h s", "cpu w s", "ratio");
    rows<Colour9>("ana9c", ::colour::layout::kAna9c);
    rows<Colour12>("ana12c", ::colour::layout::kAna12c);
    return 0;
}
