#pragma once
// When a large-grid run writes its break files, apart from what a break file is
// (large/break_file.h): one every kBreakPeriodSeconds of analysis, the turn-over that
// keeps only the newest periodic one, and the note of a write that failed. The run
// writes one more after an abort (its afterAbort hook).

#include <string>

#include "core/canvas.h"
#include "core/file_io.h"
#include "large/break_file.h"
#include "large/large_model.h"

namespace ana::large {

// Seconds of analysis from one periodic break file to the next.
inline constexpr int kBreakPeriodSeconds = 200;

// The period that elapsed seconds fall in; a file is due when it changes.
constexpr int breakPeriodOf(int elapsedSeconds) { return elapsedSeconds / kBreakPeriodSeconds; }

// A break file that could not be written: told at once to whoever listens (the window),
// the first of a run only, and kept for the run's report.
template <class V>
void noteBreakError(LargeModel<V>& m, const std::string& reason) {
    if (!m.breakError.empty()) return;
    m.breakError = reason;
    if (m.tellBreakError) m.tellBreakError(reason);
}

// Every period of analysis a break file, at the start of a round or at a solution, where
// the progress display has just counted the seconds; the periodic one before it is
// deleted, so only the newest stays beside the one an abort wrote. ana16 and ana25 write
// them only while the analysed flag is 1. A write that fails deletes nothing: the last
// good file is all the user has until a later write succeeds.
template <class V>
void periodicBreakStep(LargeModel<V>& m, Canvas& canvas) {
    if (V::kDrawing.listNeedsAnalysed && m.analysedFlag != 1) return;
    const int period = breakPeriodOf(m.elapsedSeconds);
    // A clock restarted during the run (解析 pressed again) counts its periods afresh.
    if (period < m.breakPeriod) m.breakPeriod = period;
    if (period == m.breakPeriod || !m.writesBreakFiles) return;
    m.breakPeriod = period;
    if (Status r = writeBreakFile(m, canvas); !r) {
        noteBreakError(m, r.reason);
        return;
    }
    m.doomedBreakFile = m.previousBreakFile;
    m.doomedBreakIdentity = m.previousBreakIdentity;
    m.previousBreakFile = m.currentBreakFile;
    m.previousBreakIdentity = m.currentBreakIdentity;
    // Only the file this run wrote goes: not the one just written under a repeated name,
    // nor one another window has put under the name since.
    if (!m.doomedBreakFile.empty() && m.doomedBreakIdentity != m.currentBreakIdentity) {
        removeFileIfSame(m.doomedBreakFile, m.doomedBreakIdentity);
    }
}

}  // namespace ana::large
