// The analysis with the window shown against the same analysis headless: the window's
// own analyse button, worker and image canvas on the offscreen platform, one puzzle after
// another, and the ratio of the two times. Goal: at most 1.3. The picture column is the
// same runs drawing into the window's picture with no window shown.
//   QT_QPA_PLATFORM=offscreen window_bench [--most N] [--only SET]

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <thread>

#include "classic/analysis_run.h"
#include "classic/classic_layout.h"
#include "classic/form1.h"
#include "tests/unit/classic_fixture.h"

namespace {

using namespace ana;
using Clock = std::chrono::steady_clock;

// The run the window makes, without touching the save folder.
RunReport dryRun(ClassicModel& m, Canvas& canvas, const SharedText& limit) {
    RunOptions options;
    options.files.enabled = false;
    return runAnalysis(m, canvas, limit, options);
}

double headless(const std::vector<std::string>& puzzles) {
    const auto start = Clock::now();
    for (const std::string& p : puzzles) {
        ClassicModel m;
        NullCanvas canvas;
        testing::setEntry(m, p);
        m.runningFlag = 1;
        dryRun(m, canvas, SharedText("100"));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The runs drawing into the window's picture with no window shown: what drawing costs
// the worker itself, apart from sharing the machine with the screen.
double surfaceOnly(const std::vector<std::string>& puzzles) {
    namespace L = classic::layout;
    const QString font = QString::fromUtf8(L::kFontFamily);
    platform::ImageSurface surface(QSize(L::kClientWidth, L::kClientHeight), font);
    platform::ImageCanvas canvas(surface, font);
    double seconds = 0;
    for (const std::string& p : puzzles) {
        ClassicModel m;
        testing::setEntry(m, p);
        m.runningFlag = 1;
        std::thread worker([&] {
            const auto start = Clock::now();
            dryRun(m, canvas, SharedText("100"));
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        });
        worker.join();
        surface.takeDirty();
    }
    return seconds;
}

// Time spent in the runs on the window's worker while the window repaints; starting
// the worker and waiting for it are the bench's own costs and left out.
double windowed(const std::vector<std::string>& puzzles) {
    ClassicModel m;
    platform::ScriptedDialogs dialogs;
    double seconds = 0;
    classic::TForm1 form(m, dialogs, [&](ClassicModel& model, Canvas& c, const SharedText& l) {
        const auto start = Clock::now();
        RunReport r = dryRun(model, c, l);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        return r;
    });
    form.show();
    QApplication::processEvents();
    // The event loop sleeps between events as a shown window's does.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (m.runningFlag == 0) loop.quit();
    });
    poll.start(1);
    for (const std::string& p : puzzles) {
        testing::setEntry(m, p);
        form.Button1Click();
        loop.exec();
        form.joinWorker();
    }
    QApplication::processEvents();
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::size_t most = 300;
    std::string only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--most") most = std::stoul(argv[++i]);
        else if (std::string(argv[i]) == "--only") only = argv[++i];
    }
    struct Set {
        const char* name;
        const char* file;
    };
    const Set sets[] = {
        {"top1465", "puzzles3_magictour_top1465.txt"},
        {"hardest", "puzzles6_forum_hardest_1106.txt"},
        {"multi-solution", "serg_200.txt"},
    };
    std::printf("%-16s %8s %12s %12s %12s %8s\n", "set", "puzzles", "headless s", "picture s",
                "window s", "ratio");
    for (const Set& s : sets) {
        if (!only.empty() && only != s.name) continue;
        const auto puzzles =
            testing::readPuzzleSet(std::string(ANA_BENCH_DATA) + "/" + s.file, most);
        const double h = headless(puzzles);
        const double p = surfaceOnly(puzzles);
        const double w = windowed(puzzles);
        std::printf("%-16s %8zu %12.2f %12.2f %12.2f %8.2f\n", s.name, puzzles.size(), h, p, w,
                    w / h);
    }
    return 0;
}
