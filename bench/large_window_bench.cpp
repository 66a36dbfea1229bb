// The large-grid analysis with the window shown against the same analysis headless: the
// window's own analyse button, worker and image canvas, over the generated puzzle sets
// (each repeated until the headless runs take a second), and the ratio of the two times.
// Goal: at most 1.3. Run it on the real X11 platform under Xvfb as well as offscreen:
//   xvfb-run -a build/bench/large_window_bench
//   QT_QPA_PLATFORM=offscreen build/bench/large_window_bench
// --sets DIR reads anaN.txt there instead of the generated sets (bench/data/large holds
// puzzles whose analyses take a second or so, as users wait for); --only anaN measures
// one program.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <vector>

#include "large/form1.h"
#include "platform/frame_canvas.h"
#include "tests/unit/large_cases.h"

namespace {

using namespace ana;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

std::string g_folder = ANA_TEST_DATA "/large";

// One headless run, as the window's would be, and its seconds.
template <class V>
double runHeadless(const testing::LargeCase& c) {
    LargeModel<V> m;
    NullCanvas canvas;
    testing::setLargeEntry(m, c);
    ana::large::analyseRequest(m);
    auto rules = ana::large::programRules<V>();
    const auto start = Clock::now();
    ana::large::runAnalysis(m, canvas, rules, {.files = FileActions{false}});
    return since(start);
}

// The set, repeated until its headless runs take a second.
template <class V>
std::vector<testing::LargeCase> repeated(const char* name) {
    const auto cases = testing::largeCases(name, g_folder);
    std::vector<testing::LargeCase> all;
    for (double seconds = 0; seconds < 1.0 && !cases.empty();) {
        for (const auto& c : cases) {
            seconds += runHeadless<V>(c);
            all.push_back(c);
        }
    }
    return all;
}

template <class V>
double headless(const std::vector<testing::LargeCase>& cases) {
    double seconds = 0;
    for (const auto& c : cases) seconds += runHeadless<V>(c);
    return seconds;
}

// The time of the runs on the window's worker; starting and waiting are the bench's own.
template <class V>
class TimedProgram : public ana::large::LargeProgramOf<V> {
  public:
    TimedProgram() : ana::large::LargeProgramOf<V>("/nonexistent", "/nonexistent/x") {
        this->setRunSettings({FileActions{false}, false, {}});
    }
    RunResult run(Canvas& canvas) override {
        const auto start = Clock::now();
        RunResult r = ana::large::LargeProgramOf<V>::run(canvas);
        // The worker hands the run's last drawings to the picture before it ends.
        if (auto* frames = dynamic_cast<platform::FrameCanvas*>(&canvas)) frames->flush();
        seconds += since(start);
        return r;
    }
    double seconds = 0;
};

template <class V>
double windowed(const std::vector<testing::LargeCase>& cases, const ::large::layout::Window& t) {
    TimedProgram<V> program;
    platform::ScriptedDialogs dialogs;
    ::large::TForm1 form(program, t, dialogs);
    form.show();
    QApplication::processEvents();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (program.runningFlag() == 0) loop.quit();
    });
    poll.start(1);
    for (const auto& c : cases) {
        program.model().clearUpTo(program.model().entrySlot);
        testing::setLargeEntry(program.model(), c);
        form.analyseClicked();
        loop.exec();
        form.waitForRun();
    }
    QApplication::processEvents();
    return program.seconds;
}

std::string g_only;  // one program's row alone

template <class V>
void row(const char* name, const ::large::layout::Window& table) {
    if (!g_only.empty() && g_only != name) return;
    const auto cases = repeated<V>(name);
    const double h = headless<V>(cases);
    const double w = windowed<V>(cases, table);
    std::printf("%-8s %8zu %12.2f %12.2f %8.2f\n", name, cases.size(), h, w, w / h);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--sets") g_folder = argv[++i];
        else if (std::string(argv[i]) == "--only") g_only = argv[++i];
    }
    std::printf("%-8s %8s %12s %12s %8s\n", "program", "runs", "headless s", "window s", "ratio");
    row<Large15>("ana15", ::large::layout::kAna15);
    row<Large16>("ana16", ::large::layout::kAna16);
    row<Large25>("ana25", ::large::layout::kAna25);
    row<Large28>("ana28", ::large::layout::kAna28);
    return 0;
}
