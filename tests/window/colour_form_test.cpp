// The colour window, one source for ana9c and ana12c: its place and controls, the hit
// bands at their edges, painting under the overwrite options and under 偶数奇数, the
// genre buttons, the activation message, and the buttons from a painted jigsaw to its
// verdict, a refused colouring, a run's error and a close during a run; a run ends on
// the same picture however few of its rounds the worker's pen redrew.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "colour/colour_engine.h"
#include "colour/form1.h"
#include "core/file_io.h"
#include "platform/dialogs.h"
#include "platform/frame_canvas.h"
#include "tests/unit/colour_cases.h"

using ana::Genre;
using colour::TForm1;
namespace L = colour::layout;

namespace {

const std::string kActivationShown = "（注意）初期設定が通常ナンプレに\nなっています";

template <class V>
const L::Window& tableOf() {
    if constexpr (V::kSide == 9) {
        return L::kAna9c;
    } else {
        return L::kAna12c;
    }
}

// A program with its window and a save folder of its own.
template <class V>
struct Window {
    static constexpr ana::colour::ColourInput in = ana::colour::kInputOf<V::kSide>;
    QTemporaryDir dir;
    ana::colour::ProgramOf<V> program{
        dir.path().toStdString() + "/解析",
        dir.path().toStdString() + "/解析/" + V::kDescription.saveFolder};
    platform::ScriptedDialogs dialogs;
    TForm1 form;
    Window() : form(program, tableOf<V>(), dialogs) {
        form.show();
        // The activation message at start; the tests look at the messages after it.
        QTRY_COMPARE(dialogs.messages.size(), std::size_t{1});
        dialogs.messages.clear();
    }
    ana::ColourModel<V>& model() { return program.model(); }
    int16_t value(int c, int r) { return model().at(c, r, model().entrySlot); }
    int16_t colourAt(int c, int r) { return model().at(c, r, model().kColourSlot); }

    // A click given, as the bands are, relative to the window's outer corner; it lands on
    // the picture, which hands it to the window.
    void clickAt(int x, int y) {
        QWidget* image = form.control("Image1");
        QTest::mouseClick(image, Qt::LeftButton, {},
                          QPoint(x - in.frameAcross, y - in.frameDown) - image->pos());
    }
    // Inside band k of the palettes, and inside a cell.
    int bandY(int k) { return in.bandTop + in.bandHeight * (k - 1) + in.bandHeight / 2; }
    // Colour 0 is 無地, value 0 数字0, in the command column.
    void pickColour(int k) {
        k == 0 ? clickAt(in.commandLeft + 5, in.plainTop + 5)
               : clickAt(in.colourLeft + 5, bandY(k));
    }
    void pickValue(int v) {
        v == 0 ? clickAt(in.commandLeft + 5, in.zeroTop + 5) : clickAt(in.numberLeft + 5, bandY(v));
    }
    void clickCell(int c, int r) {
        clickAt(in.clickX + V::kDrawing.pitch * (c - 1) + V::kDrawing.pitch / 2,
                in.clickY + V::kDrawing.pitch * (r - 1) + V::kDrawing.pitch / 2);
    }
    void clear() { clickAt(in.commandLeft + 5, in.clearTop + 5); }

    void press(const char* button) { QTest::mouseClick(form.control(button), Qt::LeftButton); }
    void chooseGenre(Genre g) {
        const std::string name = "RadioButton" + std::to_string(static_cast<int>(g));
        QTest::mouseClick(form.control(name.c_str()), Qt::LeftButton, {}, QPoint(5, 7));
    }
    QCheckBox* box(int n) {
        return form.control<QCheckBox>(("CheckBox" + std::to_string(n)).c_str());
    }
    QString label(int n) {
        QCoreApplication::processEvents();
        return form.control<QLabel>(("Label" + std::to_string(n)).c_str())->text();
    }
    void load(const std::string& path) {
        dialogs.openAnswers.push_back(path);
        press("Button3");
    }
    // The run takes up the abort only once it is under way, so the button is pressed
    // until it has.
    void abortRun() {
        QTRY_VERIFY((press("Button6"), model().runningFlag == 0));
        form.waitForRun();
        QCoreApplication::processEvents();
    }
    void analyse() {
        press("Button1");
        form.waitForRun();
        QCoreApplication::processEvents();
    }
    void shot(const char* name) {
        if (const QByteArray folder = qgetenv("ANA_SHOT"); !folder.isEmpty()) {
            QTest::qWait(50);
            form.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
        }
    }
};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int cellValue(char ch) {
    return ch >= '1' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'c' ? ch - 'a' + 10 : 0;
}

// A jigsaw of ana9c: nine regions of nine cells as colours 1..9, twenty-four givens, and
// its one answer; without the regions the givens have many answers.
constexpr const char* kJigsawRegions =
    "111133333421111333422122263482225566488555566488885569477788569447777669477999999";
constexpr const char* kJigsawGivens =
    "...1.6...1...9..3.7632.........1.24......86......8..9.35......9.8.4....7.....43..";
constexpr const char* kJigsawAnswer =
    "834176952127695834763249581698713245412958673245381796351867429589432167976524318";

// ana12c under ﾌﾙｶﾗｰ: 45 givens and the one answer.
constexpr const char* kFullColourGivens =
    "...17.....a47c..39........a4.....c5.....c5.7..4..5...a4....29.....1.......2.56........"
    "7....9b1.....9.12....c.28......3..6.c.......8b4..a...b67..";
constexpr const char* kFullColourAnswer =
    "28b17c5639a47c5639a428b139a428b17c568b12c5679a43c5679a438b129a438b12c567b128567ca439"
    "567ca439b128a439b128567c128b67c5439a67c5439a128b439a128b67c5";

// Whether a pixel of exactly this colour lies in the cell's face: its digit's colour.
template <class V>
bool cellShows(TForm1& form, int c, int r, QRgb rgb) {
    QTest::qWait(50);
    const QImage image = form.grab().toImage();
    const ana::Rect face = ana::colour::backgroundRect<V>(c, r, V::kDrawing.backBottom);
    for (int y = face.top; y < face.top + face.height; ++y) {
        for (int x = face.left; x < face.left + face.width; ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF)) return true;
        }
    }
    return false;
}

}  // namespace

class ColourFormTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void placeAndControls();
    void hitBandsAtTheirEdges();
    void overwriteOptionsDecideWhatAClickKeeps();
    void evenOddPicksTheParityColour();
    void clearUnderJigsawTurnsPaintingOn();
    void fullColourComesAndGoesWithItsGenre();
    void activationMessageOnceAtTheFirstActivation();
    void genreNamesStandEquallyTall();
    void jigsawShowsItsRegionsNotItsBoxes();
    void enterAndEscapePressAnalyse();
    void paintedJigsawIsSavedLoadedAndSolved();
    void fullColourAnswersInTheirColours();
    void refusedColouringSaysWhy();
    void loadThatFailsOrIsCancelled();
    void runErrorIsShownAndTheWindowWorksOn();
    void rulesAreLockedDuringARun();
    void closingDuringARunStopsIt();
    void aRunEndsOnOnePictureHoweverFewRoundsWereDrawn();
};

void ColourFormTest::placeAndControls() {
    struct Case {
        const L::Window& table;
        QPoint at;
        QSize size;
        QRect image;
        int counters;
        QPoint radio1;  // client position
        bool groupBox;
    };
    const Case cases[] = {
        {L::kAna9c, {48, 13}, {719, 494}, {0, 0, 585, 401}, 9, {615, 285}, true},
        {L::kAna12c, {73, 29}, {723, 487}, {-8, -8, 599, 409}, 12, {632, 296}, false},
    };
    for (const Case& c : cases) {
        ana::colour::ProgramOf<ana::Colour9> program("/nonexistent", "/nonexistent/x");
        platform::ScriptedDialogs dialogs;
        TForm1 form(program, c.table, dialogs);
        QCOMPARE(form.windowTitle(), QString::fromUtf8(c.table.board->caption));
        QCOMPARE(form.pos(), c.at);
        QCOMPARE(form.size(),
                 c.size + QSize(0, program_window::kFileStrip + program_window::kStopStrip +
                                      program_window::kMakerStrip + program_window::kNoteStrip));
        QCOMPARE(form.control("Image1")->geometry(), c.image);
        QCOMPARE(form.control("GroupBox1") != nullptr, c.groupBox);
        auto* radio = form.control<QRadioButton>("RadioButton1");
        QCOMPARE(radio->mapTo(&form, QPoint(0, 0)), c.radio1);
        QVERIFY(radio->isChecked());
        QCOMPARE(form.control<QRadioButton>("RadioButton5")->text(), QStringLiteral("ﾌﾙｶﾗｰ"));
        for (int k = 1; k <= 12; ++k) {
            auto* counter = form.control<QLabel>(("Label" + std::to_string(5 + k)).c_str());
            QCOMPARE(counter != nullptr, k <= c.counters);
            if (counter) QCOMPARE(counter->text(), QStringLiteral("0"));
        }
        QVERIFY(form.control("Button5")->isHidden());
        QCOMPARE(form.control<QPushButton>("Button1")->isDefault(), c.groupBox);
        QVERIFY(!form.control<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(form.control<QCheckBox>("CheckBox2")->isChecked());
        QVERIFY(form.control<QCheckBox>("CheckBox3")->isChecked());
        QVERIFY(form.control<QCheckBox>("CheckBox4")->isChecked());
    }
}

namespace {

// What a click at (x, y) did, after 5 and colour 3 were picked on an empty board.
enum class Effect { Nothing, Colour, Value, Cell };
struct Band {
    int x, y;
    Effect effect;
    int k = 0, row = 0;  // the colour or value picked, or the cell's column and row
};

template <class V>
void checkBands(std::initializer_list<Band> bands) {
    Window<V> w;
    for (const Band& b : bands) {
        w.pickValue(5);
        w.pickColour(3);
        w.clickAt(b.x, b.y);
        const auto& m = w.model();
        const QByteArray where = QByteArray::number(b.x) + "," + QByteArray::number(b.y);
        QVERIFY2(m.selectedColour == (b.effect == Effect::Colour ? b.k : 3), where);
        QVERIFY2(m.selectedValue == (b.effect == Effect::Value ? b.k : 5), where);
        const int painted = m.countValues(m.entrySlot);
        QVERIFY2(painted == (b.effect == Effect::Cell ? 1 : 0), where);
        if (b.effect == Effect::Cell) {
            QVERIFY2(w.value(b.k, b.row) == 5 && w.colourAt(b.k, b.row) == 3, where);
            w.clear();
        }
    }
}

}  // namespace

// Bands at their edges, window-relative as the program's tables give them.
void ColourFormTest::hitBandsAtTheirEdges() {
    using E = Effect;
    checkBands<ana::Colour9>({
        {540, 40, E::Colour, 1},  {585, 79, E::Colour, 1},   {585, 80, E::Colour, 2},
        {560, 399, E::Colour, 9}, {560, 400, E::Nothing},    {560, 39, E::Nothing},
        {586, 100, E::Nothing},   {539, 100, E::Nothing},    {420, 40, E::Value, 1},
        {465, 399, E::Value, 9},  {466, 100, E::Nothing},    {419, 100, E::Nothing},
        {480, 40, E::Value, 0},   {525, 79, E::Value, 0},    {500, 120, E::Colour, 0},
        {500, 159, E::Colour, 0}, {500, 160, E::Nothing},    {526, 40, E::Nothing},
        {14, 36, E::Cell, 1, 1},  {62, 79, E::Cell, 1, 1},   {63, 80, E::Cell, 2, 2},
        {382, 419, E::Nothing},   {382, 399, E::Cell, 9, 9}, {383, 100, E::Nothing},
        {396, 100, E::Nothing},   {13, 100, E::Nothing},     {100, 35, E::Nothing},
    });
    checkBands<ana::Colour12>({
        {558, 33, E::Colour, 1},     {595, 64, E::Colour, 1}, {595, 65, E::Colour, 2},
        {570, 416, E::Colour, 12},   {570, 417, E::Nothing},  {570, 32, E::Nothing},
        {596, 100, E::Nothing},      {557, 100, E::Nothing},  {430, 33, E::Value, 1},
        {467, 416, E::Value, 12},    {468, 100, E::Nothing},  {429, 100, E::Nothing},
        {494, 33, E::Value, 0},      {531, 64, E::Value, 0},  {510, 129, E::Colour, 0},
        {510, 160, E::Colour, 0},    {510, 161, E::Nothing},  {532, 40, E::Nothing},
        {14, 33, E::Cell, 1, 1},     {45, 65, E::Cell, 1, 1}, {46, 66, E::Cell, 2, 2},
        {397, 416, E::Cell, 12, 12}, {398, 100, E::Nothing},  {400, 100, E::Nothing},
        {13, 100, E::Nothing},       {100, 32, E::Nothing},
    });
}

// A click on a cell holding 7 in colour 2, with 3 and colour 5 picked; or, with colour 5
// picked, the key "3" where the first click left the cursor: the key is the palette's 3
// and the click.
void ColourFormTest::overwriteOptionsDecideWhatAClickKeeps() {
    struct Case {
        bool background, number;
        int cellValue, cellColour;  // after the click
        int selectedValue, selectedColour;
    };
    const Case cases[] = {
        {true, true, 3, 5, 3, 5},
        {false, true, 3, 2, 3, 2},
        {true, false, 7, 5, 7, 5},
        {false, false, 7, 2, 7, 2},
    };
    for (const bool byKey : {false, true}) {
        for (const Case& c : cases) {
            Window<ana::Colour9> w;
            w.pickValue(7);
            w.pickColour(2);
            w.clickCell(4, 6);
            w.box(3)->setChecked(c.background);
            w.box(4)->setChecked(c.number);
            if (byKey) {
                w.pickColour(5);
                QTest::keyClicks(&w.form, QStringLiteral("3"));
            } else {
                w.pickValue(3);
                w.pickColour(5);
                w.clickCell(4, 6);
            }
            QCOMPARE(w.value(4, 6), int16_t(c.cellValue));
            QCOMPARE(w.colourAt(4, 6), int16_t(c.cellColour));
            QCOMPARE(w.model().selectedValue, int16_t(c.selectedValue));
            QCOMPARE(w.model().selectedColour, c.selectedColour);
            QCOMPARE(w.label(1), QStringLiteral("書き込みあり"));
            QCOMPARE(w.label(5 + c.cellColour), QStringLiteral("1"));
        }
    }
}

void ColourFormTest::evenOddPicksTheParityColour() {
    struct Case {
        int value;   // picked first; 0: 数字0
        int colour;  // then picked on the swatches; -1: none
        int selected;
    };
    const Case cases[] = {{7, -1, 0}, {8, -1, 1}, {0, 5, 1}, {0, 0, 0}, {3, 6, 0}, {12, -1, 1}};
    Window<ana::Colour12> w;
    w.chooseGenre(Genre::EvenOdd);
    for (const Case& c : cases) {
        w.pickColour(4);
        w.pickValue(c.value);
        if (c.colour >= 0) w.pickColour(c.colour);
        QCOMPARE(w.model().selectedColour, c.selected);
        w.clickCell(2, 3);
        QCOMPARE(w.colourAt(2, 3), int16_t(c.selected));
        QCOMPARE(w.value(2, 3), int16_t(c.value));
    }
    // An odd number keeps an even cell's colour when painting is off.
    w.pickValue(8);
    w.clickCell(5, 5);
    w.box(3)->setChecked(false);
    w.pickValue(3);
    w.clickCell(5, 5);
    QCOMPARE(w.colourAt(5, 5), int16_t{1});
    QCOMPARE(w.value(5, 5), int16_t{3});
}

void ColourFormTest::clearUnderJigsawTurnsPaintingOn() {
    Window<ana::Colour9> w;
    w.chooseGenre(Genre::Jigsaw);
    QVERIFY(!w.box(2)->isChecked());
    QVERIFY(!w.model().boxOption);
    w.pickColour(4);
    w.pickValue(6);
    w.clickCell(1, 1);
    w.box(3)->setChecked(false);
    QVERIFY(!w.model().backgroundOverwrite);
    w.clear();
    QVERIFY(w.box(3)->isChecked());
    QVERIFY(w.model().backgroundOverwrite);
    QCOMPARE(w.value(1, 1), int16_t{0});
    QCOMPARE(w.colourAt(1, 1), int16_t{0});
    QCOMPARE(w.label(9), QStringLiteral("0"));
    // Under another genre the box keeps its state.
    w.chooseGenre(Genre::TwoTone);
    QVERIFY(w.box(2)->isChecked());
    w.box(3)->setChecked(false);
    w.clear();
    QVERIFY(!w.box(3)->isChecked());
}

namespace {

template <class V>
void fullColourThenPlain() {
    Window<V> w;
    w.pickValue(V::kSide);
    w.clickCell(1, 1);
    w.pickValue(2);
    w.clickCell(V::kSide, V::kSide);
    w.chooseGenre(Genre::FullColour);
    QCOMPARE(w.colourAt(1, 1), int16_t{1});
    QCOMPARE(w.colourAt(V::kSide, V::kSide), int16_t(V::kSide));
    QVERIFY(!w.box(3)->isChecked());
    QVERIFY(w.box(2)->isChecked());
    for (int k = 1; k <= V::kSide; ++k) QCOMPARE(w.label(5 + k), QString::number(V::kSide));
    w.shot(V::kSide == 9 ? "ana9c-fullcolour" : "ana12c-fullcolour");
    w.chooseGenre(Genre::Plain);
    QCOMPARE(w.model().countValues(w.model().kColourSlot), 0);
    QCOMPARE(w.value(1, 1), int16_t(V::kSide));
    QCOMPARE(w.value(V::kSide, V::kSide), int16_t{2});
    QVERIFY(w.box(3)->isChecked());
    for (int k = 1; k <= V::kSide; ++k) QCOMPARE(w.label(5 + k), QStringLiteral("0"));
}

}  // namespace

void ColourFormTest::fullColourComesAndGoesWithItsGenre() {
    fullColourThenPlain<ana::Colour9>();
    fullColourThenPlain<ana::Colour12>();
}

// Shown once, at the window's first activation while the genre is still 通常: not on the
// return from the message box itself, nor from another window or application, also under
// another genre; the hidden button still shows it. A window whose genre is no longer the
// starting one when it first becomes active does not show it at all.
void ColourFormTest::activationMessageOnceAtTheFirstActivation() {
    Window<ana::Colour9> w;
    QWidget other;
    other.show();
    auto activate = [](QWidget& widget) {
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
        QCoreApplication::processEvents();
    };
    for (const Genre g : {Genre::Plain, Genre::Jigsaw}) {
        w.chooseGenre(g);
        activate(other);
        QApplicationStateChangeEvent left(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &left);
        activate(w.form);
        QTest::qWait(20);
        QVERIFY(w.dialogs.messages.empty());
    }
    w.press("Button5");
    QCOMPARE(w.dialogs.messages, std::vector<std::string>{kActivationShown});

    QTemporaryDir dir;
    ana::colour::ProgramOf<ana::Colour9> program{dir.path().toStdString() + "/解析",
                                                 dir.path().toStdString() + "/解析/数独color"};
    platform::ScriptedDialogs dialogs;
    TForm1 late(program, tableOf<ana::Colour9>(), dialogs);
    late.findChild<QRadioButton*>("RadioButton3")->setChecked(true);
    late.show();
    activate(late);
    QTest::qWait(20);
    QVERIFY(dialogs.messages.empty());
}

// Every genre name stands as tall as 通常 in the font it is drawn in: the half-width
// katakana of ﾂｰﾄﾝｶﾗｰ and ﾌﾙｶﾗｰ, lower than kanji at one size, take a larger one.
void ColourFormTest::genreNamesStandEquallyTall() {
    Window<ana::Colour9> nine;
    Window<ana::Colour12> twelve;
    for (TForm1* form : {&nine.form, &twelve.form}) {
        auto inkHeight = [&](const char* name) {
            auto* button = form->control<QRadioButton>(name);
            return button->fontMetrics().tightBoundingRect(button->text()).height();
        };
        const int plain = inkHeight("RadioButton1");
        for (const char* name : {"RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5"}) {
            QVERIFY2(std::abs(inkHeight(name) - plain) <= 1, name);
        }
    }
}

// Under ジグザグ the regions are the units and the boxes are not: a border between cells
// of two colours is a thick line, a box border inside one region as thin as any other
// line; under 通常 the picture's own lines stand, boxes thick.
void ColourFormTest::jigsawShowsItsRegionsNotItsBoxes() {
    Window<ana::Colour9> w;
    const L::Picture& g = L::kAna9c.picture;
    w.chooseGenre(Genre::Jigsaw);
    w.pickColour(2);
    w.clickCell(1, 1);
    auto black = [&](int x, int y) {
        QTest::qWait(30);
        QCoreApplication::processEvents();
        return QColor(w.form.grab().toImage().pixel(x, y)) == QColor(Qt::black);
    };
    // The thick line's outer pixel left of a cell line, halfway down a row.
    const int border = g.first + g.pitch - g.thick / 2;  // cells (1, 1) and (2, 1)
    const int box = g.first + 3 * g.pitch - g.thick / 2;  // columns 3 and 4, row 5
    const int rowOne = g.first + g.pitch / 2, rowFive = g.first + 4 * g.pitch + g.pitch / 2;
    QVERIFY(black(border, rowOne));
    QVERIFY(!black(box, rowFive));
    QVERIFY(black(box + g.thick / 2, rowFive));  // the thin line in the middle stays
    // A jigsaw file may keep its boxes as units: then their lines are thick again.
    w.box(2)->setChecked(true);
    QVERIFY(black(box, rowFive));
    w.box(2)->setChecked(false);
    QVERIFY(!black(box, rowFive));
    w.chooseGenre(Genre::Plain);
    QVERIFY(!black(border, rowOne));
    QVERIFY(black(box, rowFive));
}

void ColourFormTest::enterAndEscapePressAnalyse() {
    Window<ana::Colour9> w;
    w.chooseGenre(Genre::TwoTone);
    w.pickColour(2);
    w.clickCell(1, 1);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        w.form.setLabelText(3, QString());
        w.form.control("Button1")->setFocus();
        QTest::keyClick(&w.form, key);
        QCOMPARE(w.label(3), QStringLiteral("緑色が0か9でないです"));
    }
    // Enter on another button presses that one.
    w.form.control("Button4")->setFocus();
    w.form.setLabelText(3, QString());
    QTest::keyClick(w.form.control("Button4"), Qt::Key_Return);
    QCOMPARE(w.label(3), QString());
    // ana12c's analyse button has neither role.
    Window<ana::Colour12> w12;
    w12.chooseGenre(Genre::TwoTone);
    w12.pickColour(2);
    w12.clickCell(1, 1);
    const QString before = w12.label(3);
    QTest::keyClick(&w12.form, Qt::Key_Escape);
    QCOMPARE(w12.label(3), before);
}

// A jigsaw painted region by region, its givens entered with painting off, saved, loaded
// into a fresh window and analysed to its one answer.
void ColourFormTest::paintedJigsawIsSavedLoadedAndSolved() {
    const std::string name = "3ジグザグ16+193+.txt";
    QTemporaryDir keep;
    const std::string kept = keep.path().toStdString() + "/" + name;
    {
        Window<ana::Colour9> w;
        w.chooseGenre(Genre::Jigsaw);
        w.pickValue(0);
        for (int k = 1; k <= 9; ++k) {
            w.pickColour(k);
            for (int i = 0; i < 81; ++i) {
                if (kJigsawRegions[i] - '0' == k) w.clickCell(i % 9 + 1, i / 9 + 1);
            }
        }
        w.box(3)->setChecked(false);
        for (int i = 0; i < 81; ++i) {
            if (kJigsawGivens[i] == '.') continue;
            w.pickValue(kJigsawGivens[i] - '0');
            w.clickCell(i % 9 + 1, i / 9 + 1);
        }
        for (int k = 1; k <= 9; ++k) QCOMPARE(w.label(5 + k), QStringLiteral("9"));
        w.shot("ana9c-jigsaw-painted");
        w.press("Button2");
        QVERIFY(w.dialogs.messages.empty());
        const std::string saved = w.model().saveFolder + "/" + name;
        QVERIFY(ana::fileExists(saved));
        QCOMPARE(fileText(saved).substr(0, 5), std::string("300\r\n"));
        QCOMPARE(w.label(1), QString());
        std::filesystem::copy_file(saved, kept);
    }
    Window<ana::Colour9> w;
    std::filesystem::create_directories(w.model().saveFolder);
    const std::string path = w.model().saveFolder + "/" + name;
    std::filesystem::copy_file(kept, path);
    w.load(path);
    QVERIFY(w.dialogs.messages.empty());
    QVERIFY(w.form.control<QRadioButton>("RadioButton3")->isChecked());
    QVERIFY(!w.box(2)->isChecked());
    QCOMPARE(w.colourAt(9, 9), int16_t{9});
    QCOMPARE(w.value(4, 1), int16_t{1});
    w.analyse();
    QVERIFY(w.label(2) == QStringLiteral("かんぺき") ||
            w.label(2) == QStringLiteral("仮定法で完璧"));
    QVERIFY(ana::fileExists(w.model().saveFolder + "/Perfect-" + name));
    for (int i = 0; i < 81; ++i) {
        QCOMPARE(w.model().at(i % 9 + 1, i / 9 + 1, w.model().answerSlot),
                 int16_t(kJigsawAnswer[i] - '0'));
    }
    QVERIFY(cellShows<ana::Colour9>(w.form, 1, 1, qRgb(0, 0, 255)));
    w.shot("ana9c-jigsaw-analysed");
}

// ana12c draws answers blue, but yellow on 空 and 青; on 赤, 紫 and 赤紫, where blue would
// not stand out (and a darker blue would pass for a given's black), blue on a lighter
// patch of the cell's paint.
void ColourFormTest::fullColourAnswersInTheirColours() {
    Window<ana::Colour12> w;
    w.chooseGenre(Genre::FullColour);
    for (int i = 0; i < 144; ++i) {
        if (kFullColourGivens[i] == '.') continue;
        w.pickValue(cellValue(kFullColourGivens[i]));
        w.clickCell(i % 12 + 1, i / 12 + 1);
    }
    w.analyse();
    QVERIFY(w.label(2) == QStringLiteral("かんぺき") ||
            w.label(2) == QStringLiteral("仮定法で完璧"));
    for (int i = 0; i < 144; ++i) {
        QCOMPARE(w.model().at(i % 12 + 1, i / 12 + 1, w.model().answerSlot),
                 int16_t(cellValue(kFullColourAnswer[i])));
    }
    QCOMPARE(w.colourAt(4, 2), int16_t{8});  // 青, no given
    QVERIFY(cellShows<ana::Colour12>(w.form, 4, 2, qRgb(255, 255, 0)));
    // 赤, 紫 and 赤紫 cells without a given.
    for (const auto& [c, r, k] : {std::array{1, 1, 1}, std::array{1, 3, 9}, std::array{2, 3, 10}}) {
        QCOMPARE(w.colourAt(c, r), int16_t(k));
        const ana::Colour paint = ana::Colour12::kDrawing.paints[static_cast<std::size_t>(k)];
        const ana::Colour patch = ana::colour::lightenedUnder(ana::colour::kBlue, paint,
                                                              ana::colour::kAnswerContrast);
        QVERIFY(patch != paint);
        QVERIFY(cellShows<ana::Colour12>(w.form, c, r, qRgb(0, 0, 255)));
        QVERIFY(cellShows<ana::Colour12>(w.form, c, r, platform::toQColor(patch).rgb()));
        QVERIFY(cellShows<ana::Colour12>(w.form, c, r, platform::toQColor(paint).rgb()));
    }
    w.shot("ana12c-fullcolour-analysed");
}

void ColourFormTest::refusedColouringSaysWhy() {
    Window<ana::Colour9> w;
    w.chooseGenre(Genre::TwoTone);
    w.pickColour(2);
    for (int c = 1; c <= 8; ++c) w.clickCell(c, 1);
    w.pickColour(5);
    for (int c = 1; c <= 9; ++c) w.clickCell(c, 2);
    w.clickCell(1, 3);
    w.press("Button1");
    QCOMPARE(w.model().runningFlag.load(), uint8_t{0});
    QCOMPARE(w.label(3), QStringLiteral("緑色が0か9でないです"));
    QCOMPARE(w.label(7), QStringLiteral("8"));
    QVERIFY(w.form.control("RadioButton1")->isEnabled());
    w.shot("ana9c-refused");
    // The reason goes with the next edit, as a run's labels do.
    w.clickCell(9, 1);
    QVERIFY2(w.label(3).trimmed().isEmpty(), qPrintable(w.label(3)));
    w.shot("ana9c-refused-then-edited");
}

void ColourFormTest::loadThatFailsOrIsCancelled() {
    Window<ana::Colour9> w;
    w.pickColour(3);
    w.pickValue(4);
    w.clickCell(2, 2);
    // Cancelled: nothing lost.
    w.press("Button3");
    QCOMPARE(w.value(2, 2), int16_t{4});
    QCOMPARE(w.model().dirtyFlag, 1);
    QCOMPARE(w.label(1), QStringLiteral("書き込みあり"));
    // A file that cannot be read: an empty board and a message naming it.
    const std::string missing = w.dir.path().toStdString() + "/none.txt";
    w.load(missing);
    QCOMPARE(w.value(2, 2), int16_t{0});
    QCOMPARE(w.colourAt(2, 2), int16_t{0});
    QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
    QVERIFY(w.dialogs.messages[0].find(missing) != std::string::npos);
    QCOMPARE(w.label(8), QStringLiteral("0"));
    // A short file is no puzzle of the program: refused, naming it, and the board stays
    // as it was, its genre too.
    w.pickValue(3);
    w.clickCell(1, 1);
    const std::string shortFile = w.dir.path().toStdString() + "/short.txt";
    ana::writeFileAtomically(shortFile, "411\r\n 2");
    w.load(shortFile);
    QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
    QCOMPARE(w.dialogs.messages[1], "ファイル " + shortFile +
                                        " は 9x9 の盤面ではありません: 2 行あり、先頭行と色の行を含めて "
                                        "19 行のはずです");
    QVERIFY(!w.form.control<QRadioButton>("RadioButton4")->isChecked());
    QCOMPARE(w.value(1, 1), int16_t{3});
    QCOMPARE(w.model().countValues(w.model().entrySlot), 1);
    // A genre byte that names no genre: a message naming the file and the byte, the board
    // as it was and no current file, and the window goes on.
    w.pickValue(0);
    w.clickCell(1, 1);
    const std::string genre6 = w.dir.path().toStdString() + "/genre6.txt";
    ana::writeFileAtomically(genre6, "611\r\n 2");
    w.load(genre6);
    QCOMPARE(w.dialogs.messages.size(), std::size_t{3});
    QVERIFY(w.dialogs.messages[2].find(genre6) != std::string::npos);
    QVERIFY(w.dialogs.messages[2].find("「6」") != std::string::npos);
    QCOMPARE(w.model().countValues(w.model().entrySlot), 0);
    QCOMPARE(w.model().currentFileName, std::string());
    w.pickValue(5);
    w.clickCell(3, 3);
    QCOMPARE(w.value(3, 3), int16_t{5});
}

void ColourFormTest::runErrorIsShownAndTheWindowWorksOn() {
    Window<ana::Colour9> w;
    // The save folder root is a file, so the run cannot write the edited puzzle (the
    // window made the folders when it opened: they go first).
    const std::string root = w.dir.path().toStdString() + "/解析";
    std::filesystem::remove_all(root);
    ana::writeFileAtomically(root, "x");
    w.pickValue(1);
    w.clickCell(1, 1);
    w.analyse();
    QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
    QVERIFY(w.dialogs.messages[0].find(w.model().saveFolder) != std::string::npos);
    QCOMPARE(w.model().runningFlag.load(), uint8_t{0});
    QVERIFY(w.form.control("RadioButton2")->isEnabled());
    w.press("Button2");
    QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
    w.pickValue(2);
    w.clickCell(2, 1);
    QCOMPARE(w.value(2, 1), int16_t{2});
}

namespace {

// A board without an answer that the search would need years to exhaust: the last row
// holds 4..N and leaves 1, 2 and 3 to its first three cells, whose columns all hold 1
// further up, so those cells can only be 2 or 3. Nothing says so until the search has
// filled every row above.
template <class V>
void enterLongRun(ana::ColourModel<V>& m) {
    constexpr int n = V::kSide;
    for (int c = 4; c <= n; ++c) m.at(c, n, m.entrySlot) = static_cast<int16_t>(c);
    m.at(1, 1, m.entrySlot) = 1;
    m.at(2, 4, m.entrySlot) = 1;
    m.at(3, 7, m.entrySlot) = 1;
}

}  // namespace

void ColourFormTest::rulesAreLockedDuringARun() {
    Window<ana::Colour12> w;
    enterLongRun(w.model());
    w.press("Button1");
    QCOMPARE(w.model().runningFlag.load(), uint8_t{1});
    for (const char* name : {"RadioButton1", "RadioButton5", "CheckBox1", "CheckBox2"}) {
        QVERIFY2(!w.form.control(name)->isEnabled(), name);
    }
    QVERIFY(w.box(3)->isEnabled());
    w.pickValue(5);
    w.clickCell(1, 2);  // refused: the run owns the board
    w.clear();
    QCOMPARE(w.value(1, 1), int16_t{1});
    w.pickValue(9);  // the palette still answers
    QCOMPARE(w.model().selectedValue, int16_t{9});
    w.abortRun();
    QVERIFY(w.form.control("RadioButton5")->isEnabled());
    QVERIFY(w.form.control("CheckBox2")->isEnabled());
    QCOMPARE(w.model().runningFlag.load(), uint8_t{0});
    QCOMPARE(w.value(1, 1), int16_t{1});
}

void ColourFormTest::closingDuringARunStopsIt() {
    QTemporaryDir dir;
    ana::colour::ProgramOf<ana::Colour12> program(dir.path().toStdString(),
                                                  dir.path().toStdString() + "/x");
    enterLongRun(program.model());
    platform::ScriptedDialogs dialogs;
    {
        TForm1 form(program, L::kAna12c, dialogs);
        form.show();
        QTest::mouseClick(form.control("Button1"), Qt::LeftButton);
        QCOMPARE(program.runningFlag().load(), uint8_t{1});
        QVERIFY(form.close());
        QCOMPARE(program.runningFlag().load(), uint8_t{0});
    }
    QCOMPARE(program.model().abortFlag.load(), ana::Abort::None);
}

namespace {

// The worker's pen with its frames due at every round, or at none.
class PenWithFrames : public platform::FrameCanvas {
  public:
    PenWithFrames(platform::ImageCanvas& picture, bool due)
        : platform::FrameCanvas(picture, L::kFontFamily), m_due(due) {}
    bool frameDue() override { return m_due; }

  private:
    bool m_due;
};

// Each case of the program's test data that the search decides, every genre, one with a
// single answer and one left "仮", run once with a redraw at every round and once with
// none but the run's own. The verdicts must be one, and so must the status line, whose
// solution counter takes the ink and size the last round's redraw left, drawn or not.
// (The boards may differ: a redraw at every round leaves remains of values drawn in
// between at the cells' edges; the fresh-picture tests check the board a run ends on.)
template <class V>
void compareFinishedPictures(const char* program) {
    const L::Window& table = tableOf<V>();
    const QSize size(table.clientWidth, table.clientHeight);
    const int top = ana::ColourDrawing::kStatusY - 2;
    const QRect status(0, top, size.width(), size.height() - top);
    int searched = 0;
    for (const ana::testing::ColourCase& c : ana::testing::colourCases(program)) {
        if (c.count < 0) continue;  // refused before the run
        std::vector<QImage> pictures;
        std::vector<ana::RunResult> results;
        for (const bool due : {true, false}) {
            platform::ImageSurface surface(size, L::kFontFamily);
            platform::ImageCanvas picture(surface, L::kFontFamily);
            PenWithFrames pen(picture, due);
            auto m = std::make_unique<ana::ColourModel<V>>();
            m->clock = [] { return 46000.5; };
            ana::testing::setColourCase(*m, c);
            QVERIFY(!ana::colour::analyseChecks(*m));
            m->runningFlag = 1;
            ana::RunSettings settings;
            settings.files.enabled = false;
            results.push_back(ana::colour::analyse<V>(*m, pen, nullptr, settings));
            pen.flush();
            pictures.push_back(surface.snapshot());
        }
        if (results[0].rounds > 1) ++searched;
        QCOMPARE(results[1].verdict, results[0].verdict);
        QCOMPARE(results[1].solutions, results[0].solutions);
        QCOMPARE(results[1].rounds, results[0].rounds);
        QCOMPARE(results[1].answer, results[0].answer);
        QCOMPARE(results[1].entry, results[0].entry);
        QVERIFY2(pictures[1].copy(status) == pictures[0].copy(status), c.name.c_str());
    }
    QVERIFY(searched >= 5);
}

}  // namespace

void ColourFormTest::aRunEndsOnOnePictureHoweverFewRoundsWereDrawn() {
    compareFinishedPictures<ana::Colour9>("ana9c");
    compareFinishedPictures<ana::Colour12>("ana12c");
}

QTEST_MAIN(ColourFormTest)
#include "colour_form_test.moc"
