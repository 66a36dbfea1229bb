#include "platform/image_canvas.h"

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

int FontCache::width(int points, std::string_view text) {
    auto& widths = m_widths[points];
    const std::string key(text);
    auto it = widths.find(key);
    if (it != widths.end()) return it->second;
    if (widths.size() >= kMaxWidths) widths.clear();
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const int w = at(points).metrics.horizontalAdvance(s);
    widths.emplace(key, w);
    return w;
}

ImageSurface::ImageSurface(QSize size, QString fontFamily)
    : m_size(size), m_fontFamily(std::move(fontFamily)), m_image(size, QImage::Format_RGB32) {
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
    {
        std::lock_guard lock(m_mutex);
        auto it = m_drawn.find(k);
        if (it != m_drawn.end() && it->second.points == points &&
            it->second.fontColour == fontColour && it->second.brush == brush &&
            it->second.text == text) {
            return;  // the picture already shows exactly this
        }
    }
    // Measured outside the lock with this thread's fonts.
    const QRect rect(x, y, fonts.width(points, text), fonts.at(points).metrics.height());

    std::lock_guard lock(m_mutex);
    m_drawn.erase(k);
    forgetCovered(rect);
    m_drawn.emplace(k, Drawn{std::string(text), points, fontColour, brush, rect});
    queue(Queued{true, QPoint(x, y), std::string(text), points, fontColour, brush, rect}, k);
}

bool ImageSurface::Sequence::sameAs(std::span<const ana::StyledText> other,
                                    ana::Colour otherBrush) const {
    if (brush != otherBrush || texts.size() != other.size()) return false;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].first != other[i].text || texts[i].second.first != other[i].fontSize ||
            texts[i].second.second != other[i].fontColour) {
            return false;
        }
    }
    return true;
}

void ImageSurface::textSequence(int x, int y, std::span<const ana::StyledText> texts,
                                ana::Colour brush, FontCache& fonts) {
    const uint64_t k = key(x, y);
    {
        std::lock_guard lock(m_mutex);
        auto it = m_sequences.find(k);
        if (it != m_sequences.end() && it->second.sameAs(texts, brush)) return;
    }
    Sequence drawn{{}, brush, QRect()};
    for (const ana::StyledText& t : texts) {
        textOut(x, y, t.text, t.fontSize, t.fontColour, brush, fonts);
        drawn.texts.push_back({std::string(t.text), {t.fontSize, t.fontColour}});
        drawn.rect = drawn.rect.united(
            QRect(x, y, fonts.width(t.fontSize, t.text), fonts.at(t.fontSize).metrics.height()));
    }
    std::lock_guard lock(m_mutex);
    m_sequences[k] = std::move(drawn);
}

void ImageSurface::fillRect(const QRect& r, ana::Colour brush) {
    std::lock_guard lock(m_mutex);
    forgetCovered(r);
    queue(Queued{false, r.topLeft(), {}, 0, 0, brush, r}, 0);
}

void ImageSurface::queue(Queued op, uint64_t k) {
    markDirty(op.rect);
    ++m_painted;
    if (op.isText) {
        auto it = m_queuedText.find(k);
        if (it != m_queuedText.end()) {
            Queued& earlier = m_queued[it->second];
            bool overlapsLater = false;
            for (size_t i = it->second + 1; i < m_queued.size() && !overlapsLater; ++i) {
                overlapsLater = m_queued[i].rect.intersects(earlier.rect) ||
                                m_queued[i].rect.intersects(op.rect);
            }
            if (!overlapsLater && op.rect.contains(earlier.rect)) {
                earlier = std::move(op);
                return;
            }
        }
        m_queuedText[k] = m_queued.size();
    }
    m_queued.push_back(std::move(op));
    if (m_queued.size() >= kMaxQueued) flushLocked();
}

void ImageSurface::flushLocked() {
    if (m_queued.empty()) return;
    // Fonts made and dropped on the thread that paints.
    FontCache fonts(m_fontFamily);
    QPainter p(&m_image);
    for (const Queued& op : m_queued) {
        p.fillRect(op.rect, toQColor(op.brush));
        if (!op.isText) continue;
        const auto& font = fonts.at(op.points);
        p.setFont(font.font);
        p.setPen(toQColor(op.fontColour));
        p.drawText(op.at.x(), op.at.y() + font.metrics.ascent(),
                   QString::fromUtf8(op.text.data(), static_cast<qsizetype>(op.text.size())));
    }
    m_queued.clear();
    m_queuedText.clear();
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
    flushLocked();
    {
        QPainter p(&m_image);
        draw(p);
    }
    m_drawn.clear();
    m_sequences.clear();
    markDirty(m_image.rect());
}

QRect ImageSurface::takeDirty() {
    std::lock_guard lock(m_mutex);
    flushLocked();
    QRect r = m_dirty;
    m_dirty = QRect();
    return r;
}

void ImageSurface::paintOnto(QPainter& painter, const QRect& part) {
    std::lock_guard lock(m_mutex);
    flushLocked();
    painter.drawImage(part.topLeft(), m_image, part);
}

QImage ImageSurface::snapshot() {
    std::lock_guard lock(m_mutex);
    flushLocked();
    return m_image.copy();
}

void ImageSurface::forgetCovered(const QRect& r) {
    std::erase_if(m_drawn, [&](const auto& d) { return d.second.rect.intersects(r); });
    std::erase_if(m_sequences, [&](const auto& d) { return d.second.rect.intersects(r); });
}

void ImageSurface::markDirty(const QRect& r) {
    m_dirty = m_dirty.united(r.intersected(m_image.rect()));
}

}  // namespace platform
