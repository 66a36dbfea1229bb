// The window layer: image canvas drawing and its redraw shortcut, label delivery across
// threads, form controls and click routing.

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <map>
#include <thread>

#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/frame_canvas.h"
#include "platform/image_canvas.h"
#include "platform/mailbox.h"
#include "platform/translations.h"

using platform::ControlKind;
using platform::ControlRow;

namespace {

const QString kFont = QStringLiteral("ＭＳ Ｐゴシック");

bool containsColour(const QImage& image, const QRect& area, QColor colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

// The texts the programs draw on their pictures, and the sizes they draw them in.
std::vector<std::string> drawnTexts() {
    std::vector<std::string> texts = {"  ",
                                      "経過時間0秒",
                                      "経過時間12345秒",
                                      "仮定数897",
                                      "仮定数3120105",
                                      "仮定法12回目",
                                      "表示",
                                      "空白",
                                      "          \u3000         ",
                                      "赤色はＮＧ：青・緑はＯＫ"};
    for (int v = 0; v <= 28; ++v) texts.push_back(std::to_string(v));
    return texts;
}
constexpr int kDrawnSizes[] = {8, 9, 10, 12, 15, 18, 20, 25};

class ClickForm : public platform::Form {
  public:
    ClickForm() : Form(QSize(300, 200), kFont, 12) {}
    std::vector<QPoint> clicks;

  protected:
    void FormClick(QPoint clientPos) override { clicks.push_back(clientPos); }
};

}  // namespace

class PlatformTest : public QObject {
    Q_OBJECT
  private slots:
    void qtDialogsSpeakTheUsersLanguage();
    void opaqueTextCoversEarlierText();
    void redrawShortcut_data();
    void redrawShortcut();
    void repeatedSequenceIsSkippedUntilCovered();
    void updatesOfSequencesEqualImmediateDrawing();
    void queuedDrawingEqualsImmediateDrawing_data();
    void queuedDrawingEqualsImmediateDrawing();
    void labelsFromAnotherThreadArriveInOrder();
    void labelTextsReachTheFormsLabels();
    void mailboxCallsRunOnTheReceiversThreadInOrderWhileItLives();
    void labelsStayWholeInsideTheWindow();
    void idleWindowNeverWakesToRepaint();
    void drawingsBetweenTwoRepaintsAreRepaintedOnce();
    void keptPartsSurviveTextsAndFills();
    void restoredPictureComesBackInOrder();
    void clicksOnTheWindowAndPictureGoToFormClick();
    void pointsConvertAt96Dpi();
    void textWidthsAreThoseOfTheShapedText();
    void textsLookAsQtDrawsThem();
    void frameCanvasEndsAsTheDrawingsWould();
    void openFilterBecomesQtNameFilter();
};

void PlatformTest::opaqueTextCoversEarlierText() {
    platform::ImageSurface surface(QSize(200, 80), kFont);
    platform::ImageCanvas canvas(surface, kFont);
    canvas.setFontSize(25);
    canvas.setFontColour(ana::colour::kRed);
    canvas.textOut(10, 10, "88");
    const QRect area(10, 10, 60, 40);
    QVERIFY(containsColour(surface.snapshot(), area, Qt::red));

    canvas.setFontColour(ana::colour::kBlue);
    canvas.textOut(10, 10, "88");
    QVERIFY(!containsColour(surface.snapshot(), area, Qt::red));

    // The background of a text is its brush colour, from its top-left corner on.
    canvas.setBrushColour(ana::colour::kCyan);
    canvas.setFontColour(ana::colour::kBlack);
    canvas.textOut(120, 10, "1");
    const QImage image = surface.snapshot();
    QCOMPARE(image.pixelColor(120, 10), QColor(Qt::cyan));
    QCOMPARE(image.pixelColor(119, 10), QColor(Qt::white));
    QCOMPARE(image.pixelColor(120, 9), QColor(Qt::white));
}

enum class Between {
    Nothing,
    OtherColour,
    OtherBrush,
    OtherSize,
    OtherText,
    OverlappingFill,
    DistantFill,
    OverlappingText,
    DistantText,
    FreePainting
};

void PlatformTest::redrawShortcut_data() {
    QTest::addColumn<Between>("between");
    QTest::addColumn<bool>("drawnAgain");
    QTest::newRow("identical") << Between::Nothing << false;
    QTest::newRow("font colour differs") << Between::OtherColour << true;
    QTest::newRow("brush differs") << Between::OtherBrush << true;
    QTest::newRow("size differs") << Between::OtherSize << true;
    QTest::newRow("text differs") << Between::OtherText << true;
    QTest::newRow("covered by a fill") << Between::OverlappingFill << true;
    QTest::newRow("fill elsewhere") << Between::DistantFill << false;
    QTest::newRow("covered by another text") << Between::OverlappingText << true;
    QTest::newRow("text elsewhere") << Between::DistantText << false;
    QTest::newRow("picture repainted") << Between::FreePainting << true;
}

// Draws "5" at (20, 20), does something, draws "5" again as first drawn: the second
// draw must paint only when the image no longer shows exactly that text.
void PlatformTest::redrawShortcut() {
    QFETCH(Between, between);
    QFETCH(bool, drawnAgain);
    platform::ImageSurface surface(QSize(300, 100), kFont);
    platform::ImageCanvas canvas(surface, kFont);
    auto drawFive = [&] {
        canvas.setFontSize(25);
        canvas.setFontColour(ana::colour::kBlack);
        canvas.setBrushColour(ana::colour::kWhite);
        canvas.textOut(20, 20, "5");
    };
    drawFive();
    switch (between) {
        case Between::Nothing:
            break;
        case Between::OtherColour:
            canvas.setFontColour(ana::colour::kRed);
            break;
        case Between::OtherBrush:
            canvas.setBrushColour(ana::colour::kCyan);
            break;
        case Between::OtherSize:
            canvas.setFontSize(18);
            break;
        case Between::OtherText:
            canvas.textOut(20, 20, "6");
            break;
        case Between::OverlappingFill:
            canvas.fillRect({25, 25, 5, 5});
            break;
        case Between::DistantFill:
            canvas.fillRect({200, 20, 30, 30});
            break;
        case Between::OverlappingText:
            canvas.textOut(15, 30, "  ");
            break;
        case Between::DistantText:
            canvas.textOut(200, 20, "7");
            break;
        case Between::FreePainting:
            surface.paint([](QPainter& p) { p.fillRect(0, 0, 1, 1, Qt::red); });
            break;
    }
    if (between == Between::OtherColour || between == Between::OtherBrush ||
        between == Between::OtherSize) {
        canvas.textOut(20, 20, "5");  // the same text in another state, then the first again
    }
    const QImage before = surface.snapshot();
    const uint64_t painted = surface.paintedCount();
    drawFive();
    QCOMPARE(surface.paintedCount() > painted, drawnAgain);
    if (!drawnAgain) QCOMPARE(surface.snapshot(), before);
}

// The board redraw draws a cell's layers one over the other every round: a repeat of the
// whole sequence changes no pixel and must paint nothing, unless something covered it.
void PlatformTest::repeatedSequenceIsSkippedUntilCovered() {
    platform::ImageSurface surface(QSize(300, 100), kFont);
    platform::ImageCanvas canvas(surface, kFont);
    const ana::StyledText layers[] = {{"1", 25, ana::colour::kRed}, {"4", 25, ana::colour::kBlack}};
    canvas.textSequence(20, 20, layers);
    QCOMPARE(canvas.fontColour(), ana::colour::kBlack);
    const QImage once = surface.snapshot();
    uint64_t painted = surface.paintedCount();
    canvas.textSequence(20, 20, layers);
    QCOMPARE(surface.paintedCount(), painted);
    QCOMPARE(surface.snapshot(), once);

    canvas.fillRect({25, 25, 5, 5});
    painted = surface.paintedCount();
    canvas.textSequence(20, 20, layers);
    QVERIFY(surface.paintedCount() > painted);
    QCOMPARE(surface.snapshot(), once);

    const ana::StyledText other[] = {{"1", 25, ana::colour::kRed}, {"4", 25, ana::colour::kBlue}};
    painted = surface.paintedCount();
    canvas.textSequence(20, 20, other);
    QVERIFY(surface.paintedCount() > painted);
    QVERIFY(surface.snapshot() != once);
}

// Board redraws as the analysis makes them: cells drawn as layered sequences and a
// status text over its blank, inside updates, with a fill now and then. Whether the
// picture is looked at after every update or only at the end, it must come out the same.
void PlatformTest::updatesOfSequencesEqualImmediateDrawing() {
    using namespace ana::colour;
    auto draw = [&](bool lookEachTime) {
        platform::ImageSurface surface(QSize(300, 100), kFont);
        platform::ImageCanvas canvas(surface, kFont);
        const std::string blank(25, ' ');
        for (int i = 0; i < 400; ++i) {
            const std::string working = std::to_string(i % 5 ? i % 9 + 1 : 10 + i % 90);
            const std::string count = "仮定数" + std::to_string((i * 37) % 1000);
            const ana::StyledText cell[] = {{working, 25, kRed}, {"4", 25, kBlack}};
            const ana::StyledText lone[] = {{working, 25, i % 3 ? kRed : kBlue}};
            const ana::StyledText status[] = {{blank, 18, kCountBrown}, {count, 18, kCountBrown}};
            canvas.beginUpdate();
            canvas.textSequence(20, 20, std::span(cell, i % 4 ? 2 : 1));
            canvas.textSequence(60, 20, lone);
            canvas.textSequence(100, 60, status);
            canvas.endUpdate();
            if (i % 50 == 7) {
                canvas.setBrushColour(kWhite);
                canvas.fillRect({25, 25, 50, 10});
            }
            if (lookEachTime) surface.snapshot();
        }
        return surface.snapshot();
    };
    QCOMPARE(draw(false), draw(true));
}

// One drawing step: a text (with its colour) or, with an empty text, a fill.
struct Step {
    int x, y;
    std::string text;
    ana::Colour colour;
    int points = 25;
};
Q_DECLARE_METATYPE(std::vector<Step>)

void PlatformTest::queuedDrawingEqualsImmediateDrawing_data() {
    using namespace ana::colour;
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::newRow("narrower text leaves the wider one's tail")
        << std::vector<Step>{{20, 20, "12345", kRed}, {20, 20, "1", kBlue}};
    QTest::newRow("wider text covers the narrower")
        << std::vector<Step>{{20, 20, "1", kRed}, {20, 20, "88888", kBlue}};
    QTest::newRow("neighbour drawn between two texts at one point")
        << std::vector<Step>{{20, 20, "8", kRed}, {30, 30, "8", kBlack}, {20, 20, "88", kBlue}};
    QTest::newRow("fill between two texts at one point")
        << std::vector<Step>{{20, 20, "8", kRed}, {25, 25, "", kCyan}, {20, 20, "88", kBlue}};
    QTest::newRow("counter redrawn many times") << [] {
        std::vector<Step> steps;
        for (int i = 0; i < 5000; ++i) {
            steps.push_back({100, 50, "仮定数" + std::to_string(i % 1200), kCountBrown, 18});
            steps.push_back({20, 20, std::to_string(i % 9 + 1), kRed});
        }
        return steps;
    }();
}

// The surface paints queued steps when the picture is looked at; the result must be
// the picture that painting each step at once gives.
void PlatformTest::queuedDrawingEqualsImmediateDrawing() {
    QFETCH(std::vector<Step>, steps);
    auto draw = [&](bool lookEachTime) {
        platform::ImageSurface surface(QSize(300, 100), kFont);
        platform::ImageCanvas canvas(surface, kFont);
        for (const Step& s : steps) {
            canvas.setFontSize(s.points);
            canvas.setFontColour(s.colour);
            canvas.setBrushColour(s.text.empty() ? s.colour : ana::colour::kWhite);
            if (s.text.empty()) {
                canvas.fillRect({s.x, s.y, 10, 10});
            } else {
                canvas.textOut(s.x, s.y, s.text);
            }
            if (lookEachTime) surface.snapshot();
        }
        return surface.snapshot();
    };
    QCOMPARE(draw(false), draw(true));
}

// A label is handed its latest text, never an older one after a newer, and a text it
// already shows is not handed to it again.
void PlatformTest::labelsFromAnotherThreadArriveInOrder() {
    platform::ImageSurface surface(QSize(10, 10), kFont);
    QObject receiver;
    std::map<int, std::vector<int>> received;  // the numbers each label was handed
    surface.setLabelSink(&receiver, [&](int n, const QString& text) {
        received[n].push_back(text == QStringLiteral("last") ? -1 : text.toInt());
    });
    constexpr int kTexts = 500;
    std::thread worker([&] {
        platform::ImageCanvas canvas(surface, kFont);
        for (int i = 0; i < kTexts; ++i) canvas.setLabel(1 + i % 2, std::to_string(i));
    });
    // A text set on this thread meanwhile is queued too, never ahead of earlier ones.
    worker.join();
    surface.setLabel(1, "last");
    QTRY_VERIFY(!received[1].empty() && received[1].back() == -1);
    QTRY_VERIFY(!received[2].empty() && received[2].back() == kTexts - 1);
    for (auto& [n, numbers] : received) {
        numbers.erase(std::remove(numbers.begin(), numbers.end(), -1), numbers.end());
        QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
        QVERIFY(std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end());
        for (const int v : numbers) QCOMPARE(1 + v % 2, n);
    }

    // The same text again changes nothing on screen and is not handed over.
    const size_t before = received[2].size();
    surface.setLabel(2, std::to_string(kTexts - 1));
    surface.setLabel(3, "new");
    QTRY_VERIFY(received.count(3) == 1);
    QCOMPARE(received[2].size(), before);
}

// Calls posted from a worker run on the receiver's thread in the order posted; one still
// waiting when the receiver goes never runs.
void PlatformTest::mailboxCallsRunOnTheReceiversThreadInOrderWhileItLives() {
    auto* receiver = new QObject;
    platform::Mailbox* box = platform::Mailbox::of(receiver);
    QCOMPARE(platform::Mailbox::of(receiver), box);
    std::vector<int> ran;
    bool offThread = false;
    const auto here = std::this_thread::get_id();
    constexpr int kCalls = 300;
    std::thread worker([&] {
        for (int i = 0; i < kCalls; ++i) {
            box->post([&, i] {
                offThread |= std::this_thread::get_id() != here;
                ran.push_back(i);
            });
        }
    });
    worker.join();
    QVERIFY(ran.empty());  // nothing runs before the loop takes the event
    QTRY_COMPARE(ran.size(), size_t{kCalls});
    QVERIFY(std::is_sorted(ran.begin(), ran.end()));
    QVERIFY(!offThread);

    box->post([&] { ran.push_back(-1); });
    delete receiver;
    QTest::qWait(50);
    QCOMPARE(ran.size(), size_t{kCalls});
}

void PlatformTest::labelTextsReachTheFormsLabels() {
    platform::Form form(QSize(300, 200), kFont, 12);
    form.addControl({ControlKind::Label, "Label2", 10, 10, 0, 0, "", 20});
    std::thread worker([&] {
        platform::ImageCanvas canvas(form.surface(), kFont);
        canvas.setLabel(2, "かんぺき");
        canvas.setLabel(9, "no such label");
    });
    worker.join();
    auto* label = form.control<QLabel>("Label2");
    QTRY_COMPARE(label->text(), QStringLiteral("かんぺき"));
    // A label sized by its text grows with it.
    QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()));
}

// A label sized by its text moves left as far as its text needs to end inside the
// window, and back to its place when the text is short again.
void PlatformTest::labelsStayWholeInsideTheWindow() {
    platform::Form form(QSize(300, 200), kFont, 12);
    form.addControl({ControlKind::Label, "Label3", 250, 150, 0, 0, "", 16});
    auto* label = form.control<QLabel>("Label3");
    struct Case {
        QString text;
        int x;  // -1: wherever it ends inside the window
    };
    const Case cases[] = {
        {QStringLiteral("短い"), 250},
        {QStringLiteral("上限は0から9999の整数です"), -1},
        {QString(40, QChar(0x3042)), 0},  // wider than the window: starts at its left edge
        {QStringLiteral("ok"), 250},
    };
    for (const Case& c : cases) {
        form.setLabelText(3, c.text);
        QCOMPARE(label->text(), c.text);
        QCOMPARE(label->y(), 150);
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(c.text));
        if (c.x >= 0) {
            QCOMPARE(label->x(), c.x);
        } else {
            QCOMPARE(label->geometry().right(), form.width() - 1);
        }
    }
}

// The repaint timer runs only after something was drawn; an idle window never wakes for
// it (it used to tick 62 times a second for good).
void PlatformTest::idleWindowNeverWakesToRepaint() {
    platform::Form form(QSize(300, 200), kFont, 12);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* timer = form.findChild<QTimer*>(QStringLiteral("repaintTimer"));
    QVERIFY(timer);
    int ticks = 0;
    connect(timer, &QTimer::timeout, this, [&] { ++ticks; });
    QTRY_VERIFY(!timer->isActive());
    ticks = 0;
    QTest::qWait(200);
    QCOMPARE(ticks, 0);
    QVERIFY(!timer->isActive());

    // A drawing from a worker wakes it once; the window shows the drawing, then sleeps.
    std::thread worker([&] {
        platform::ImageCanvas canvas(form.surface(), kFont);
        canvas.setBrushColour(ana::colour::kRed);
        canvas.fillRect({10, 10, 20, 20});
    });
    worker.join();
    QTRY_COMPARE(ticks, 1);
    QTRY_COMPARE(form.grab().toImage().pixelColor(15, 15), QColor(Qt::red));
    QTest::qWait(100);
    QCOMPARE(ticks, 1);
    QVERIFY(!timer->isActive());
}

// However often the picture is drawn on between two repaints, one repaint shows it all.
void PlatformTest::drawingsBetweenTwoRepaintsAreRepaintedOnce() {
    platform::Form form(QSize(300, 200), kFont, 12);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* timer = form.findChild<QTimer*>(QStringLiteral("repaintTimer"));
    QTRY_VERIFY(!timer->isActive());
    int ticks = 0;
    connect(timer, &QTimer::timeout, this, [&] { ++ticks; });
    for (int i = 0; i < 1000; ++i) {
        form.canvas().setBrushColour(i % 2 ? ana::colour::kBlue : ana::colour::kRed);
        form.canvas().fillRect({i % 200, 50, 10, 10});
    }
    QTRY_COMPARE(ticks, 1);
    QTest::qWait(100);
    QCOMPARE(ticks, 1);
    QCOMPARE(form.grab().toImage().pixelColor(205, 55), QColor(Qt::blue));
}

// A part of the picture given back shows the picture as painted, not the drawings that
// covered it, from either pen, and a drawing after it stays on top.
void PlatformTest::restoredPictureComesBackInOrder() {
    platform::ImageSurface surface(QSize(100, 100), kFont);
    surface.paint([](QPainter& p) { p.fillRect(QRect(0, 0, 100, 50), Qt::green); });
    platform::ImageCanvas canvas(surface, kFont);
    platform::FrameCanvas worker(canvas, kFont);
    for (ana::Canvas* pen :
         {static_cast<ana::Canvas*>(&canvas), static_cast<ana::Canvas*>(&worker)}) {
        pen->setBrushColour(ana::colour::kRed);
        pen->fillRect({0, 0, 100, 100});
        pen->restorePicture({0, 0, 100, 60});
        pen->setBrushColour(ana::colour::kCyan);
        pen->fillRect({0, 55, 10, 10});
        worker.flush();
        const QImage image = surface.snapshot();
        QCOMPARE(image.pixelColor(50, 20), QColor(Qt::green));
        QCOMPARE(image.pixelColor(50, 55), QColor(Qt::white));
        QCOMPARE(image.pixelColor(50, 70), QColor(Qt::red));
        QCOMPARE(image.pixelColor(5, 57), QColor(Qt::cyan));
    }
}

// Texts and fills never paint over the kept parts of the picture (a board's lines);
// the rest of what they cover is painted as before.
void PlatformTest::keptPartsSurviveTextsAndFills() {
    platform::ImageSurface surface(QSize(100, 100), kFont);
    surface.paint([](QPainter& p) { p.fillRect(QRect(0, 40, 100, 3), Qt::black); });
    surface.keepIntact(QRegion(0, 40, 100, 3));
    platform::ImageCanvas canvas(surface, kFont);
    canvas.setBrushColour(ana::colour::kWhite);
    canvas.setFontSize(25);
    canvas.textOut(5, 20, "88");  // taller than the 20 pixels above the line
    canvas.setBrushColour(ana::colour::kCyan);
    canvas.fillRect({60, 30, 30, 30});
    const QImage image = surface.snapshot();
    for (int x = 0; x < 100; ++x) {
        for (int y = 40; y < 43; ++y) QCOMPARE(image.pixelColor(x, y), QColor(Qt::black));
    }
    QCOMPARE(image.pixelColor(70, 35), QColor(Qt::cyan));
    QCOMPARE(image.pixelColor(70, 45), QColor(Qt::cyan));
    QVERIFY(containsColour(image, QRect(5, 20, 40, 20), Qt::black));  // the text above it
}

void PlatformTest::clicksOnTheWindowAndPictureGoToFormClick() {
    ClickForm form;
    form.addControl({ControlKind::Image, "Image1", 10, 20, 100, 100, ""});
    form.addControl({ControlKind::Button, "Button1", 150, 20, 75, 33, "b", 24});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.control("Image1"), Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(250, 150));
    QTest::mouseClick(form.control("Button1"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(250, 150));
    const std::vector<QPoint> expected{QPoint(40, 60), QPoint(250, 150)};
    QCOMPARE(form.clicks, expected);
}

void PlatformTest::pointsConvertAt96Dpi() {
    QCOMPARE(platform::pixelsFromPoints(25), 33);
    QCOMPARE(platform::pixelsFromPoints(18), 24);
    QCOMPARE(platform::pixelsFromPoints(10), 13);
    QCOMPARE(platform::pixelsFromPoints(9), 12);
    QCOMPARE(platform::fontWithPixelHeight(kFont, 12).family(), QStringLiteral("IPAPGothic"));
}

// The canvas adds up the advances of single characters; for the texts the programs draw,
// in every size they use, that must be the width Qt gives the whole text, or a redraw
// would leave slivers of the text before it.
void PlatformTest::textWidthsAreThoseOfTheShapedText() {
    platform::FontCache fonts(kFont);
    const std::vector<std::string> texts = drawnTexts();
    for (const int points : kDrawnSizes) {
        const QFontMetrics metrics(
            platform::fontWithPixelHeight(kFont, platform::pixelsFromPoints(points)));
        for (const std::string& t : texts) {
            QVERIFY2(fonts.width(points, t) == metrics.horizontalAdvance(QString::fromStdString(t)),
                     (std::to_string(points) + " " + t).c_str());
        }
    }
}

// The picture paints a text by copying an image of it made once; every pixel, inside the
// text's extent and around it, must be what Qt's own drawing of the text on its brush
// gives.
void PlatformTest::textsLookAsQtDrawsThem() {
    using namespace ana::colour;
    const QColor ground(Qt::darkGray);  // shows any pixel painted outside the extent
    const std::pair<ana::Colour, ana::Colour> colours[] = {
        {kRed, kWhite}, {kBlack, kWhite}, {kBlue, kCyan}, {kCountBrown, kWhite}};
    for (const int points : kDrawnSizes) {
        const QFont font = platform::fontWithPixelHeight(kFont, platform::pixelsFromPoints(points));
        const QFontMetrics metrics(font);
        for (const std::string& t : drawnTexts()) {
            for (const auto& [pen, brush] : colours) {
                const QString text = QString::fromStdString(t);
                const QSize size(metrics.horizontalAdvance(text) + 20, metrics.height() + 20);
                QImage expected(size, QImage::Format_RGB32);
                expected.fill(ground);
                {
                    QPainter p(&expected);
                    p.fillRect(QRect(10, 10, metrics.horizontalAdvance(text), metrics.height()),
                               platform::toQColor(brush));
                    p.setFont(font);
                    p.setPen(platform::toQColor(pen));
                    p.drawText(10, 10 + metrics.ascent(), text);
                }
                platform::ImageSurface surface(size, kFont);
                surface.paint([&](QPainter& p) { p.fillRect(QRect(QPoint(0, 0), size), ground); });
                platform::ImageCanvas canvas(surface, kFont);
                canvas.setFontSize(points);
                canvas.setFontColour(pen);
                canvas.setBrushColour(brush);
                canvas.textOut(10, 10, t);
                const QImage got = surface.snapshot();
                QVERIFY2(got == expected, (std::to_string(points) + " " + t).c_str());
            }
        }
    }
}

void PlatformTest::openFilterBecomesQtNameFilter() {
    QCOMPARE(platform::qtNameFilter("txt|*.txt|all|*.*"), std::string("txt (*.txt);;all (*.*)"));
}

// On a Japanese desktop Qt's own buttons are Japanese too, beside the Japanese window.
void PlatformTest::qtDialogsSpeakTheUsersLanguage() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    if (!platform::installQtTranslations(*QCoreApplication::instance())) {
        QSKIP("Qt's translations are not installed");
    }
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QVERIFY2(cancel != QStringLiteral("Cancel"), qPrintable(cancel));
    QLocale::setDefault(QLocale::c());
}

// The worker's pen keeps only what still shows and hands it over later: the picture it
// leaves must be the one the drawings made straight onto it leave, also where a text
// reaches past its cell, a fill covers several cells, or a text lies across two.
void PlatformTest::frameCanvasEndsAsTheDrawingsWould() {
    struct Step {
        char what;  // 'f' fill, 't' text, 's' the text over a "4", 'u' the end of a redraw
        int x = 0, y = 0, w = 0, h = 0;
        const char* text = "";
        uint32_t colour = 0;
    };
    const std::vector<std::vector<Step>> cases = {
        // A cell redrawn round after round: background, then a value whose height
        // reaches below it.
        {{'f', 10, 10, 29, 20, "", 0x4040FF},
         {'t', 18, 13, 0, 0, "12", 0x0000FF},
         {'u'},
         {'f', 10, 10, 29, 20, "", 0x40FF40},
         {'t', 18, 13, 0, 0, "7", 0xFF0000},
         {'f', 42, 10, 29, 20, "", 0xFFFFFF},
         {'t', 50, 13, 0, 0, "3", 0x000000},
         {'f', 10, 10, 29, 20, "", 0x40FF40}},
        // A white-out of a row, a fill over two cells, and a text across both.
        {{'f', 10, 10, 29, 29, "", 0xFFFFFF},
         {'f', 42, 10, 29, 29, "", 0xFFFFFF},
         {'t', 18, 13, 0, 0, "5", 0x000000},
         {'f', 10, 10, 61, 30, "", 0x4040FF},
         {'t', 30, 13, 0, 0, "経過時間12秒", 0x00CC00},
         {'t', 45, 13, 0, 0, "1", 0x0000FF},
         {'f', 42, 10, 29, 29, "", 0xA09CA0}},
        // A text across two cells, then one of them painted again over it.
        {{'f', 10, 60, 29, 29, "", 0xFFFF40},
         {'f', 42, 60, 29, 29, "", 0x40FFFF},
         {'t', 30, 63, 0, 0, "経過時間", 0x00CC00},
         {'f', 10, 60, 29, 29, "", 0xFF40FF}},
        // A board value replaced round after round, alone and over another, with a wider
        // text at its point between and a hand-over in the middle.
        {{'f', 10, 10, 29, 40, "", 0xFFFFFF},
         {'t', 12, 12, 0, 0, "5", 0xFF0000},
         {'u'},
         {'t', 12, 12, 0, 0, "6", 0xFF0000},
         {'s', 12, 12, 0, 0, "7", 0xFF0000},
         {'t', 12, 12, 0, 0, "88", 0x0000FF},
         {'t', 12, 12, 0, 0, "9", 0xFF0000},
         {'h'},
         {'t', 12, 12, 0, 0, "1", 0x000000},
         {'s', 12, 12, 0, 0, "2", 0xFF0000},
         {'t', 12, 12, 0, 0, "3", 0x0000FF}},
        // Texts of several widths at one point, the narrower last.
        {{'t', 20, 50, 0, 0, "仮定法12回目", 0x00CC00},
         {'t', 20, 50, 0, 0, "1", 0x0000FF},
         {'f', 100, 50, 20, 20, "", 0xFFFF40},
         {'t', 20, 50, 0, 0, "9", 0x00CC00}},
    };
    const QString font = kFont;
    for (size_t i = 0; i < cases.size(); ++i) {
        platform::ImageSurface kept(QSize(200, 100), font), straight(QSize(200, 100), font);
        platform::ImageCanvas keptPen(kept, font), straightPen(straight, font);
        platform::FrameCanvas frames(keptPen, font);
        for (ana::Canvas* pen :
             {static_cast<ana::Canvas*>(&frames), static_cast<ana::Canvas*>(&straightPen)}) {
            pen->setFontSize(18);
            for (const Step& s : cases[i]) {
                if (s.what == 'u') {
                    pen->beginUpdate();
                    pen->endUpdate();
                } else if (s.what == 'h') {
                    if (pen == &frames) frames.flush();
                } else if (s.what == 's') {
                    const ana::StyledText texts[] = {{s.text, 18, s.colour}, {"4", 18, 0}};
                    pen->textSequence(s.x, s.y, texts);
                } else if (s.what == 'f') {
                    pen->setBrushColour(s.colour);
                    pen->fillRect(ana::Rect{s.x, s.y, s.w, s.h});
                } else {
                    pen->setFontColour(s.colour);
                    pen->textOut(s.x, s.y, s.text);
                }
            }
        }
        frames.flush();
        QVERIFY2(kept.snapshot() == straight.snapshot(), QByteArray::number(int(i)));
    }
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
