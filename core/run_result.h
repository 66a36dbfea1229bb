#pragma once
// A run's typed boundary: what it is asked to do besides analysing (RunSettings) and what
// it leaves (RunResult). The window's labels and anabatch's JSON line are two renderings
// of the result (core/verdict_labels.h and tools/batch_json.cpp); nothing else reads a
// verdict from a text.

#include <cstdint>
#include <functional>
#include <string>

namespace ana {

// Whether the run may touch files; headless dry runs say no.
struct FileActions {
    bool enabled = true;
};

// Called on the worker after each consistency check, where the abort is looked at next.
using AfterCheck = std::function<void()>;

// What a run does besides analysing. The windows keep the defaults; anabatch sets them.
struct RunSettings {
    FileActions files;
    // The large family: break files even when no other file is written.
    bool breakFiles = false;
    // anabatch presses the abort from here; without it the run keeps its plain check.
    AfterCheck afterCheck = {};
};

enum class Verdict : uint8_t {
    NotRun,                 // refused or failed before the search: see stop and error
    OneAnswer,              // complete, clean and the only one ("かんぺき")
    OneAnswerByAssumption,  // one clean answer found by assumption ("仮定法で完璧")
    Several,                // the search ended with two solutions or more
    None,                   // the search ended without a solution
    Stopped,                // the search stopped before its end: see stop
};

enum class StopCause : uint8_t {
    None,
    Aborted,        // "中断", closing the window, or anabatch's abort
    SolutionLimit,  // the solution cap or ana9x9's limit reached
    StackFull,      // a push found every stack position in use
    NoCell,         // no assumption cell on an incomplete board
    TimeBound,      // anabatch's --max-seconds pressed the abort
    BadLimit,       // ana9x9's limit box holds no limit: no run
};

// The texts a family gives its verdicts, where the families differ.
struct VerdictTexts {
    const char* several;        // Label3 from the second solution on
    const char* assumedAnswer;  // Label3 beside "仮定法で完璧"
    const char* stackFull = "";
    const char* noCell = "";
    const char* badLimit = "";
};

struct RunResult {
    Verdict verdict = Verdict::NotRun;
    StopCause stop = StopCause::None;
    int solutions = 0;
    long long assumptionsAtStop = 0;  // the assumption count when the limit stopped it
    const VerdictTexts* texts = nullptr;
    // File characters, row by row: the answer layer at the outcome step (a space for
    // empty or ambiguous cells; empty when the run ended before it) and the entry layer
    // as the run left it.
    std::string answer, entry;
    std::string breakFile;  // the break file the run wrote last, if any
    long long checks = 0, rounds = 0;
    double seconds = 0;
    std::string error;  // empty, or a message naming the file or setting and the reason

    // The search did not end by itself.
    bool stopped() const { return stop != StopCause::None && stop != StopCause::BadLimit; }
    // The verdict says the puzzle has exactly one answer.
    bool oneAnswer() const {
        return verdict == Verdict::OneAnswer || verdict == Verdict::OneAnswerByAssumption;
    }
};

}  // namespace ana
