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
// A redraw that changes nothing must be cheap (the analysis redraws the board every
// round): the surface remembers the last text drawn at each point and skips an identical
// one that nothing has covered since.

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
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/canvas.h"

class QPainter;

namespace platform {

QColor toQColor(ana::Colour c);

// Fonts and their metrics per point size for one drawing thread: built once, because
// building metrics for every text would dominate a redraw, and never shared across
// threads, because fonts belong to the thread that made them.
class FontCache {
  public:
    explicit FontCache(QString family) : m_family(std::move(family)) {}
    struct Entry {
        QFont font;
        QFontMetrics metrics;
    };
    const Entry& at(int points);

  private:
    QString m_family;
    std::map<int, Entry> m_entries;
};

class ImageSurface {
  public:
    // A white image of the given size.
    explicit ImageSurface(QSize size);
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    // Label n's text is handed to sink on context's thread, in order.
    using LabelSink = std::function<void(int n, const QString& text)>;
    void setLabelSink(QObject* context, LabelSink sink);

    // Opaque text: the text's extent filled with brush, then the text in fontColour.
    void textOut(int x, int y, std::string_view text, int points, ana::Colour fontColour,
                 ana::Colour brush, FontCache& fonts);
    void fillRect(const QRect& r, ana::Colour brush);
    void setLabel(int n, std::string_view text);
    // Free drawing (the board picture at start-up); forgets the remembered texts.
    void paint(const std::function<void(QPainter&)>& draw);

    // The part changed since the last call (empty if none), for the window's repaint.
    QRect takeDirty();
    // Paints the image, or the part of it in target's coordinates, under the lock.
    void paintOnto(QPainter& painter, const QRect& part) const;
    QImage snapshot() const;
    QSize size() const { return m_size; }

    // Texts and fills actually painted; skipped identical texts do not count.
    uint64_t paintedCount() const { return m_painted.load(); }

  private:
    struct Drawn {
        std::string text;
        int points;
        ana::Colour fontColour;
        ana::Colour brush;
        QRect rect;
    };
    static uint64_t key(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    void forgetCovered(const QRect& r);
    void markDirty(const QRect& r);

    const QSize m_size;
    mutable std::mutex m_mutex;
    QImage m_image;
    std::unordered_map<uint64_t, Drawn> m_drawn;
    QRect m_dirty;
    std::atomic<uint64_t> m_painted{0};
    QPointer<QObject> m_labelContext;
    LabelSink m_labelSink;
};

class ImageCanvas : public ana::Canvas {
  public:
    // fontFamily: the window font the texts are named in (drawn with an installed one).
    ImageCanvas(ImageSurface& surface, const QString& fontFamily)
        : m_surface(surface), m_fonts(fontFamily) {}
    void textOut(int x, int y, std::string_view text) override {
        m_surface.textOut(x, y, text, fontSize(), fontColour(), brushColour(), m_fonts);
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
