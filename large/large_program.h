#pragma once
// One large-grid program behind a small interface, so that one window source serves
// the four builds: the window binds its buttons to these requests and knows nothing of
// the board's size. Each program's model lives here, one per process.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "large/board_input.h"
#include "large/large_engine.h"

namespace ana::large {

class LargeProgram {
  public:
    virtual ~LargeProgram() = default;

    virtual int side() const = 0;
    virtual const std::string& saveFolder() const = 0;
    virtual std::atomic<uint8_t>& runningFlag() = 0;

    // Load, in two halves around the file dialog.
    virtual void emptyBoardForLoad(Canvas& canvas) = 0;
    virtual IoResult loadChosenFile(Canvas& canvas, const std::optional<std::string>& path) = 0;
    virtual IoResult saveRequest(Canvas& canvas) = 0;
    // True when a run is to start (the running flag is then 1).
    virtual bool analyseRequest() = 0;
    // The run, on the worker.
    virtual RunReport run(Canvas& canvas) = 0;
    virtual void displayRequest(Canvas& canvas) = 0;
    virtual void abortRequest() = 0;
    // Closing the window: a run stops at its next check.
    virtual void closeRequest() = 0;
    virtual void click(Canvas& canvas, int clientX, int clientY) = 0;
    // ana16's "斜め有り" as its box publishes it.
    virtual void setDiagonalOption(bool on) = 0;
    // Told, on the worker, of a break file that could not be written while the run goes on.
    virtual void setBreakErrorSink(std::function<void(const std::string&)> sink) = 0;
    virtual bool diagonalOption() const = 0;
};

template <class V>
class LargeProgramOf : public LargeProgram {
  public:
    LargeProgramOf(std::string saveFolderRoot, std::string saveFolder) {
        m_model.saveFolderRoot = std::move(saveFolderRoot);
        m_model.saveFolder = std::move(saveFolder);
    }

    LargeModel<V>& model() { return m_model; }
    // Runs that write no file, for measurements.
    void setFileActions(FileActions files) { m_options.files = files; }

    int side() const override { return V::kSide; }
    const std::string& saveFolder() const override { return m_model.saveFolder; }
    std::atomic<uint8_t>& runningFlag() override { return m_model.runningFlag; }
    void emptyBoardForLoad(Canvas& canvas) override { large::emptyBoardForLoad(m_model, canvas); }
    IoResult loadChosenFile(Canvas& canvas, const std::optional<std::string>& path) override {
        return large::loadChosenFile(m_model, canvas, path);
    }
    IoResult saveRequest(Canvas& canvas) override { return large::saveRequest(m_model, canvas); }
    bool analyseRequest() override { return large::analyseRequest(m_model); }
    RunReport run(Canvas& canvas) override {
        auto rules = programRules<V>();
        return runAnalysis(m_model, canvas, rules, m_options);
    }
    void displayRequest(Canvas& canvas) override { large::displayRequest(m_model, canvas); }
    void abortRequest() override { large::abortRequest(m_model); }
    void closeRequest() override { m_model.abortFlag = 0; }
    void click(Canvas& canvas, int clientX, int clientY) override {
        boardInput(m_model, canvas, clientX, clientY, m_model.runningFlag == 1);
    }
    void setDiagonalOption(bool on) override { m_model.diagonalOption = on; }
    void setBreakErrorSink(std::function<void(const std::string&)> sink) override {
        m_model.tellBreakError = std::move(sink);
    }
    bool diagonalOption() const override { return m_model.diagonalOption; }

  private:
    LargeModel<V> m_model;
    RunOptions m_options;
};

}  // namespace ana::large
