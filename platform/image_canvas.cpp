#include "platform/image_canvas.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QPainter>

#include "platform/fonts.h"

namespace platform {

QColor toQColor(ana::Colour c) {
    return QColor(ana::colour::red(c), ana::colour::green(c), ana::colour::blue(c));
}

const FontCache::Entry& FontCache::at(int points) {
    auto it = m_entries.find(points);
    if (it == m_entries.end()) {
        QFont f = fontWithPixelHeight(m_family, pixelsFromPoints(points));
        it = m_entries.emplace(points, Entry{f, QFontMetrics(f)}).first;
    }
    return it->second;
}

ImageSurface::ImageSurface(QSize size) : m_size(size), m_image(size, QImage::Format_RGB32) {
    m_image.fill(Qt::white);
    m_dirty = QRect(QPoint(0, 0), size);
}

void ImageSurface::setLabelSink(QObject* context, LabelSink sink) {
    std::lock_guard lock(m_mutex);
    m_labelContext = context;
    m_labelSink = std::move(sink);
}

void ImageSurface::textOut(int x, int y, std::string_view text, int points, ana::Colour fontColour,
                           ana::Colour brush, FontCache& fonts) {
    const uint64_t k = key(x, y);
    std::lock_guard lock(m_mutex);
    auto it = m_drawn.find(k);
    if (it != m_drawn.end() && it->second.points == points && it->second.fontColour == fontColour &&
        it->second.brush == brush && it->second.text == text) {
        return;  // the image already shows exactly this
    }
    if (it != m_drawn.end()) m_drawn.erase(it);
    const auto& font = fonts.at(points);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QRect rect(x, y, font.metrics.horizontalAdvance(s), font.metrics.height());
    {
        QPainter p(&m_image);
        p.fillRect(rect, toQColor(brush));
        p.setFont(font.font);
        p.setPen(toQColor(fontColour));
        p.drawText(x, y + font.metrics.ascent(), s);
    }
    forgetCovered(rect);
    m_drawn[k] = Drawn{std::string(text), points, fontColour, brush, rect};
    markDirty(rect);
    ++m_painted;
}

void ImageSurface::fillRect(const QRect& r, ana::Colour brush) {
    std::lock_guard lock(m_mutex);
    {
        QPainter p(&m_image);
        p.fillRect(r, toQColor(brush));
    }
    forgetCovered(r);
    markDirty(r);
    ++m_painted;
}

void ImageSurface::setLabel(int n, std::string_view text) {
    QPointer<QObject> context;
    LabelSink sink;
    {
        std::lock_guard lock(m_mutex);
        context = m_labelContext;
        sink = m_labelSink;
    }
    if (!context || !sink) return;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Queued even on the user-interface thread, so a text set there cannot overtake
    // texts the worker queued before it.
    QMetaObject::invokeMethod(
        context.data(), [sink, n, s] { sink(n, s); }, Qt::QueuedConnection);
}

void ImageSurface::paint(const std::function<void(QPainter&)>& draw) {
    std::lock_guard lock(m_mutex);
    {
        QPainter p(&m_image);
        draw(p);
    }
    m_drawn.clear();
    markDirty(m_image.rect());
}

QRect ImageSurface::takeDirty() {
    std::lock_guard lock(m_mutex);
    QRect r = m_dirty;
    m_dirty = QRect();
    return r;
}

void ImageSurface::paintOnto(QPainter& painter, const QRect& part) const {
    std::lock_guard lock(m_mutex);
    painter.drawImage(part.topLeft(), m_image, part);
}

QImage ImageSurface::snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_image.copy();
}

void ImageSurface::forgetCovered(const QRect& r) {
    for (auto it = m_drawn.begin(); it != m_drawn.end();) {
        if (it->second.rect.intersects(r)) {
            it = m_drawn.erase(it);
        } else {
            ++it;
        }
    }
}

void ImageSurface::markDirty(const QRect& r) {
    m_dirty = m_dirty.united(r.intersected(m_image.rect()));
}

}  // namespace platform
