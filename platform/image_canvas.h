#pragma once
// The off-screen picture a window shows, and the pens that draw on it.
//
// ImageSurface owns the image (the board picture plus everything drawn since), guarded
// by a mutex so the analysis worker and the user-interface thread can both draw; the
// window repaints from it. ImageCanvas is one drawer's ana::Canvas on a surface: each
// thread that draws gets its own, so its font and colour state is never changed under
// it by the other. Label texts go to the user-interface thread as queued calls, in
// the order they were set, whichever canvas set them.
//
// Drawing must not dominate the analysis, which redraws the board every round:
// - the surface remembers the last text drawn at each point and skips an identical one
//   that nothing has covered since (a hash lookup, no painting);
// - texts and fills are queued and painted in order when the picture is looked at
//   (the window's repaint, at most about 60 times a second). A text that replaces the
//   queued text at its point, covering at least as much, and overlaps nothing queued
//   after it, takes that text's place, so a counter redrawn every round paints once
//   per repaint.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/canvas.h"

class QPainter;

namespace platform {

QColor toQColor(ana::Colour c);

// Fonts and their metrics per point size for one thread: built once, because building
// metrics for every text would dominate a redraw, and never shared across threads.
class FontCache {
  public:
    explicit FontCache(QString family) : m_family(std::move(family)) {}
    struct Entry {
        QFont font;
        QFontMetrics metrics;
    };
    const Entry& at(int points);
    // The advance width of a UTF-8 text, remembered: the same few texts come back
    // round after round.
    int width(int points, std::string_view text);

  private:
    static constexpr size_t kMaxWidths = 8192;
    QString m_family;
    std::map<int, Entry> m_entries;
    std::map<int, std::unordered_map<std::string, int>> m_widths;
};

class ImageSurface {
  public:
    // A white image; fontFamily names the window font the texts are drawn in.
    ImageSurface(QSize size, QString fontFamily);
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    // Label n's text is handed to sink on context's thread, in order.
    using LabelSink = std::function<void(int n, const QString& text)>;
    void setLabelSink(QObject* context, LabelSink sink);

    // Opaque text: the text's extent filled with brush, then the text in fontColour.
    // fonts: the calling thread's, to measure the text.
    void textOut(int x, int y, std::string_view text, int points, ana::Colour fontColour,
                 ana::Colour brush, FontCache& fonts);
    void fillRect(const QRect& r, ana::Colour brush);
    // Texts drawn one over the other at one point. A repeat of the sequence last drawn
    // there, with nothing covering it since, is skipped: every text is opaque, so it would
    // change no pixel. The board redraw of every round draws each cell this way.
    void textSequence(int x, int y, std::span<const ana::StyledText> texts, ana::Colour brush,
                      FontCache& fonts);
    void setLabel(int n, std::string_view text);
    // Free drawing (the board picture at start-up); forgets the remembered texts.
    void paint(const std::function<void(QPainter&)>& draw);

    // The part changed since the last call (empty if none), for the window's repaint.
    QRect takeDirty();
    // Paints a part of the image at the same place in the painter's coordinates.
    void paintOnto(QPainter& painter, const QRect& part);
    QImage snapshot();
    QSize size() const { return m_size; }

    // Texts and fills drawn; skipped identical texts do not count.
    uint64_t paintedCount() const { return m_painted.load(); }

  private:
    struct Drawn {
        std::string text;
        int points;
        ana::Colour fontColour;
        ana::Colour brush;
        QRect rect;
    };
    struct Sequence {
        std::vector<std::pair<std::string, std::pair<int, ana::Colour>>> texts;
        ana::Colour brush;
        QRect rect;
        bool sameAs(std::span<const ana::StyledText> other, ana::Colour otherBrush) const;
    };
    struct Queued {
        bool isText;
        QPoint at;
        std::string text;
        int points;
        ana::Colour fontColour;
        ana::Colour brush;
        QRect rect;
    };
    static uint64_t key(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    void queue(Queued op, uint64_t k);
    void flushLocked();
    void forgetCovered(const QRect& r);
    void markDirty(const QRect& r);

    // Bounds the queue when nobody looks at the picture for a long time.
    static constexpr size_t kMaxQueued = 4096;

    const QSize m_size;
    const QString m_fontFamily;
    mutable std::mutex m_mutex;
    QImage m_image;
    std::unordered_map<uint64_t, Drawn> m_drawn;
    std::unordered_map<uint64_t, Sequence> m_sequences;
    std::vector<Queued> m_queued;
    std::unordered_map<uint64_t, size_t> m_queuedText;  // point -> its last queued text
    QRect m_dirty;
    std::atomic<uint64_t> m_painted{0};
    QPointer<QObject> m_labelContext;
    LabelSink m_labelSink;
};

class ImageCanvas : public ana::Canvas {
  public:
    explicit ImageCanvas(ImageSurface& surface, const QString& fontFamily)
        : m_surface(surface), m_fonts(fontFamily) {}
    void textOut(int x, int y, std::string_view text) override {
        m_surface.textOut(x, y, text, fontSize(), fontColour(), brushColour(), m_fonts);
    }
    void textSequence(int x, int y, std::span<const ana::StyledText> texts) override {
        if (texts.empty()) return;
        setFontSize(texts.back().fontSize);
        setFontColour(texts.back().fontColour);
        m_surface.textSequence(x, y, texts, brushColour(), m_fonts);
    }
    void fillRect(const ana::Rect& r) override {
        m_surface.fillRect(QRect(r.left, r.top, r.width, r.height), brushColour());
    }
    void setLabel(int n, std::string_view text) override { m_surface.setLabel(n, text); }
    ImageSurface& surface() { return m_surface; }

  private:
    ImageSurface& m_surface;
    FontCache m_fonts;
};

}  // namespace platform
