#pragma once
// One colour program behind a small interface, so that one window source serves ana9c
// and ana12c: the window binds its controls to these requests and knows nothing of the
// board's size. Each program's model lives here, one per process.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "colour/board_input.h"
#include "colour/colour_engine.h"
#include "colour/genres.h"
#include "colour/requests.h"

namespace ana::colour {

namespace text {
inline constexpr const char* kActivation = "（注意）初期設定が通常ナンプレに\r\nなっています";
}  // namespace text

// The four option boxes, in the order of CheckBox1..CheckBox4.
enum class Option { Diagonal, Box, BackgroundOverwrite, NumberOverwrite };

class Program {
  public:
    virtual ~Program() = default;

    virtual int side() const = 0;
    virtual const std::string& saveFolder() const = 0;
    virtual std::atomic<uint8_t>& runningFlag() = 0;

    // The genre and options as the model holds them; the controls publish theirs here at
    // every change, and show these again after a genre handler or a load set them.
    virtual Genre genre() const = 0;
    virtual bool option(Option o) const = 0;
    virtual void setOption(Option o, bool on) = 0;
    // The genre button's handler when its genre becomes the genre; redraw: the board is
    // drawn again (a load draws once, after reading).
    virtual void chooseGenre(Canvas& canvas, Genre g, bool redraw) = 0;

    // Load, in two halves around the file dialog; choose makes a genre current as its
    // button does.
    virtual void emptyBoardForLoad(Canvas& canvas) = 0;
    virtual IoResult loadChosenFile(Canvas& canvas, const std::optional<std::string>& path,
                                    const GenreChooser<void>& choose) = 0;
    virtual IoResult saveRequest(Canvas& canvas) = 0;
    // True when a run is to start (the running flag is then 1); a refusal's message is
    // in Label3.
    virtual bool analyseRequest(Canvas& canvas) = 0;
    // The run, on the worker.
    virtual RunReport run(Canvas& canvas) = 0;
    virtual void displayRequest(Canvas& canvas) = 0;
    virtual void abortRequest() = 0;
    virtual void click(Canvas& canvas, int clientX, int clientY) = 0;
    // The colour counters as the board stands.
    virtual void showColourCounts(Canvas& canvas) = 0;
};

template <class V>
class ProgramOf : public Program {
  public:
    ProgramOf(std::string saveFolderRoot, std::string saveFolder) {
        m_model.saveFolderRoot = std::move(saveFolderRoot);
        m_model.saveFolder = std::move(saveFolder);
    }

    ColourModel<V>& model() { return m_model; }
    // Runs that write no file, for measurements.
    void setFileActions(FileActions files) { m_options.files = files; }

    int side() const override { return V::kSide; }
    const std::string& saveFolder() const override { return m_model.saveFolder; }
    std::atomic<uint8_t>& runningFlag() override { return m_model.runningFlag; }

    Genre genre() const override { return m_model.genre; }
    bool option(Option o) const override { return flagOf(m_model, o); }
    void setOption(Option o, bool on) override { flagOf(m_model, o) = on; }
    void chooseGenre(Canvas& canvas, Genre g, bool redraw) override {
        if (g == m_model.genre) return;
        colour::chooseGenre(m_model, g);
        if (!redraw) return;
        // Whatever the last genre painted goes, so the board shows the colours as this
        // genre shows them.
        whiteOut(m_model, canvas);
        redrawBoard(m_model, canvas);
    }

    void emptyBoardForLoad(Canvas& canvas) override { colour::emptyBoardForLoad(m_model, canvas); }
    IoResult loadChosenFile(Canvas& canvas, const std::optional<std::string>& path,
                            const GenreChooser<void>& choose) override {
        IoResult r = colour::loadChosenFile(m_model, canvas, path, choose);
        showColourCounts(canvas);
        return r;
    }
    IoResult saveRequest(Canvas& canvas) override { return colour::saveRequest(m_model, canvas); }
    bool analyseRequest(Canvas& canvas) override {
        const bool start = colour::analyseRequest(m_model, canvas);
        // The button's checks counted the colours; the counters show what they counted.
        showColourCounts(canvas);
        return start;
    }
    RunReport run(Canvas& canvas) override {
        return analyse<V>(m_model, canvas, &writePuzzleFile<V>, m_options);
    }
    void displayRequest(Canvas& canvas) override {
        if (m_model.runningFlag == 1) return;
        colour::displayRequest(m_model, canvas);
        showColourCounts(canvas);
    }
    void abortRequest() override { m_model.abortFlag = 0; }
    void click(Canvas& canvas, int clientX, int clientY) override {
        boardInput(m_model, canvas, clientX, clientY, m_model.runningFlag == 1);
    }
    void showColourCounts(Canvas& canvas) override {
        colour::showColourCounts(m_model, canvas, m_model.runningFlag == 1);
    }

  private:
    template <class M>
    static auto& flagOf(M& m, Option o) {
        switch (o) {
            case Option::Diagonal:
                return m.diagonalOption;
            case Option::Box:
                return m.boxOption;
            case Option::BackgroundOverwrite:
                return m.backgroundOverwrite;
            case Option::NumberOverwrite:
                break;
        }
        return m.numberOverwrite;
    }

    ColourModel<V> m_model;
    RunOptions m_options;
};

}  // namespace ana::colour
