// The analysis with the window shown against the same analysis headless: the window's
// own analyse button, worker and image canvas, one puzzle after another, and the ratio of
// the two times. Goal: at most 1.3. The picture column is the same runs drawing into the
// window's picture with no window shown. Each column keeps the fastest of --repeat turns.
// --phase interleaved runs each puzzle headless and drawing, one after the other, for the
// worker's own drawing cost free of a shared machine's drift.
//   xvfb-run -a window_bench [--most N] [--only SET] [--repeat N]
//     [--phase headless|picture|window|interleaved]
// (QT_QPA_PLATFORM=offscreen for the offscreen platform)

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <thread>

#include "bench/rate.h"
#include "classic/analysis_run.h"
#include "classic/classic_layout.h"
#include "classic/form1.h"
#include "platform/frame_canvas.h"
#include "tests/unit/classic_fixture.h"

namespace {

using namespace ana;
using bench::Clock;
using bench::since;
using bench::threadSeconds;
using bench::Times;

// The run the window makes, without touching the save folder.
RunReport dryRun(ClassicModel& m, Canvas& canvas, const SharedText& limit) {
    RunOptions options;
    options.files.enabled = false;
    return runAnalysis(m, canvas, limit, options);
}

// One run on the calling thread, timed, with the hand-over of its last drawings to the
// picture, which the window's worker makes before it ends.
Times timedRun(ClassicModel& m, Canvas& canvas, const SharedText& limit) {
    const auto start = Clock::now();
    const double cpu = threadSeconds();
    dryRun(m, canvas, limit);
    if (auto* frames = dynamic_cast<platform::FrameCanvas*>(&canvas)) frames->flush();
    return {since(start), threadSeconds() - cpu};
}

Times headless(const std::vector<std::string>& puzzles) {
    Times total;
    for (const std::string& p : puzzles) {
        ClassicModel m;
        NullCanvas canvas;
        testing::setEntry(m, p);
        m.runningFlag = 1;
        total += timedRun(m, canvas, SharedText("100"));
    }
    return total;
}

// The runs drawing into the window's picture with no window shown: what drawing costs
// the worker itself, apart from sharing the machine with the screen.
Times surfaceOnly(const std::vector<std::string>& puzzles) {
    namespace L = classic::layout;
    const QString font = QString::fromUtf8(L::kFontFamily);
    platform::ImageSurface surface(QSize(L::kClientWidth, L::kClientHeight), font);
    platform::ImageCanvas picture(surface, font);
    platform::FrameCanvas canvas(picture, font);  // the window worker's pen
    Times total;
    for (const std::string& p : puzzles) {
        ClassicModel m;
        testing::setEntry(m, p);
        m.runningFlag = 1;
        std::thread worker([&] { total += timedRun(m, canvas, SharedText("100")); });
        worker.join();
        surface.takeDirty();
    }
    return total;
}

// Each puzzle headless and then drawing into the window's picture, one after the other
// on one thread: the worker's own drawing cost, free of the drift of a shared machine's
// speed between whole columns.
std::pair<Times, Times> interleaved(const std::vector<std::string>& puzzles, int repeat) {
    namespace L = classic::layout;
    const QString font = QString::fromUtf8(L::kFontFamily);
    platform::ImageSurface surface(QSize(L::kClientWidth, L::kClientHeight), font);
    platform::ImageCanvas picture(surface, font);
    platform::FrameCanvas frames(picture, font);
    Times plain, drawn;
    std::thread worker([&] {
        for (int r = 0; r < repeat; ++r) {
            for (const std::string& p : puzzles) {
                ClassicModel a, b;
                NullCanvas none;
                testing::setEntry(a, p);
                testing::setEntry(b, p);
                a.runningFlag = 1;
                b.runningFlag = 1;
                plain += timedRun(a, none, SharedText("100"));
                drawn += timedRun(b, frames, SharedText("100"));
                surface.takeDirty();  // the window's repaint, not the worker's work
            }
        }
    });
    worker.join();
    return {plain, drawn};
}

// Time spent in the runs on the window's worker while the window repaints; starting
// the worker and waiting for it are the bench's own costs and left out.
Times windowed(const std::vector<std::string>& puzzles) {
    ClassicModel m;
    platform::ScriptedDialogs dialogs;
    Times total;
    classic::TForm1 form(m, dialogs, [&](ClassicModel& model, Canvas& c, const SharedText& l) {
        total += timedRun(model, c, l);
        return RunReport{};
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
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::size_t most = 300;
    std::string only;
    std::string phase;  // one of the three columns alone, for a profile of it
    int repeat = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--most") most = std::stoul(argv[++i]);
        else if (std::string(argv[i]) == "--only") only = argv[++i];
        else if (std::string(argv[i]) == "--phase") phase = argv[++i];
        else if (std::string(argv[i]) == "--repeat") repeat = std::stoi(argv[++i]);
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
    std::printf("%-16s %8s %10s %10s %10s %6s %10s %10s %6s\n", "set", "puzzles", "headless s",
                "picture s", "window s", "ratio", "cpu h s", "cpu w s", "ratio");
    for (const Set& s : sets) {
        if (!only.empty() && only != s.name) continue;
        const auto puzzles =
            testing::readPuzzleSet(std::string(ANA_BENCH_DATA) + "/" + s.file, most);
        const bool all = phase.empty();
        // The columns are measured in turn, repeat times, and each keeps its fastest: a
        // machine shared with others slows a whole column now and then.
        Times h, p, w;
        auto fastest = [](Times& best, const Times& t) {
            if (best.wall == 0 || t.wall < best.wall) best.wall = t.wall;
            if (best.cpu == 0 || t.cpu < best.cpu) best.cpu = t.cpu;
        };
        if (phase == "interleaved") {
            const auto [plain, drawn] = interleaved(puzzles, repeat);
            std::printf("%-16s %8zu %10.2f %10.2f %10s %6.2f  (interleaved)\n", s.name,
                        puzzles.size(), plain.wall, drawn.wall, "", drawn.wall / plain.wall);
            continue;
        }
        for (int r = 0; r < repeat; ++r) {
            if (all || phase == "headless") fastest(h, headless(puzzles));
            if (all || phase == "picture") fastest(p, surfaceOnly(puzzles));
            if (all || phase == "window") fastest(w, windowed(puzzles));
        }
        std::printf("%-16s %8zu %10.2f %10.2f %10.2f %6.2f %10.2f %10.2f %6.2f\n", s.name,
                    puzzles.size(), h.wall, p.wall, w.wall, w.wall / h.wall, h.cpu, w.cpu,
                    w.cpu / h.cpu);
    }
    return 0;
}
