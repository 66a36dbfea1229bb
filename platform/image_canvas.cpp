#include "platform/image_canvas.h"

#include <QMetaObject>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <tuple>

#include "platform/fonts.h"

namespace platform {

QColor toQColor(ana::Colour c) {
    return QColor(ana::colour::red(c), ana::colour::green(c), ana::colour::blue(c));
}

FontCache::Entry& FontCache::entryAt(int points) {
    if (m_last && m_last->points == points) return *m_last;
    const bool small = points >= 0 && points < static_cast<int>(m_bySize.size());
    if (small && m_bySize[static_cast<size_t>(points)]) {
        m_last = m_bySize[static_cast<size_t>(points)];
        return *m_last;
    }
    auto it = m_entries.find(points);
    if (it == m_entries.end()) {
        QFont f = fontWithPixelHeight(m_family, pixelsFromPoints(points));
        const QFontMetrics metrics(f);
        Entry e{f, metrics, QFontMetricsF(f), metrics.height(), points, {}};
        e.ascii.fill(-1);
        it = m_entries.emplace(points, std::move(e)).first;
    }
    m_last = &it->second;
    if (small) m_bySize[static_cast<size_t>(points)] = m_last;  // std::map never moves it
    return it->second;
}

int FontCache::width(int points, std::string_view text) {
    qreal total = 0;
    size_t i = 0;
    Entry* entry = nullptr;
    while (i < text.size()) {
        // One UTF-8 sequence; its bytes form the key, so nothing is decoded twice.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (!entry) entry = &entryAt(points);
            qreal& advance = entry->ascii[lead];
            if (advance < 0) {
                advance = entry->exactMetrics.horizontalAdvance(QChar(static_cast<char16_t>(lead)));
            }
            total += advance;
            ++i;
            continue;
        }
        const size_t n = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view ch = text.substr(i, n);
        uint64_t k = static_cast<uint64_t>(static_cast<uint32_t>(points)) << 32;
        for (size_t b = 0; b < ch.size(); ++b) {
            k |= static_cast<uint64_t>(static_cast<unsigned char>(ch[b])) << (8 * b);
        }
        auto it = m_advances.find(k);
        if (it == m_advances.end()) {
            const QString s = QString::fromUtf8(ch.data(), static_cast<qsizetype>(ch.size()));
            it = m_advances.emplace(k, at(points).exactMetrics.horizontalAdvance(s)).first;
        }
        total += it->second;
        i += n;
    }
    return qRound(total);
}

ImageSurface::ImageSurface(QSize size, QString fontFamily)
    : m_size(size),
      m_fontFamily(std::move(fontFamily)),
      m_image(size, QImage::Format_RGB32),
      m_tiles(size),
      m_paintFonts(m_fontFamily) {
    m_image.fill(Qt::white);
    markDirty(QRect(QPoint(0, 0), size));
}

void ImageSurface::setLabelSink(QObject* context, LabelSink sink) {
    Labels& l = *m_labels;
    std::lock_guard lock(l.mutex);
    l.mailbox = context ? Mailbox::of(context) : nullptr;
    l.sink = std::move(sink);
    l.pending.clear();
    l.shown.clear();
    l.queued = false;  // a delivery queued to an earlier context may never run
}

void ImageSurface::setDirtySink(QObject* context, std::function<void()> sink) {
    std::lock_guard lock(m_mutex);
    m_dirtyMailbox = context ? Mailbox::of(context) : nullptr;
    m_dirtySink = std::move(sink);
    m_dirtySignalled = false;
}

void ImageSurface::keepIntact(const QRegion& parts) {
    std::lock_guard lock(m_mutex);
    std::lock_guard image(m_imageMutex);
    m_kept = parts;
    m_keptRects.assign(parts.begin(), parts.end());
}

void ImageSurface::textOut(int x, int y, std::string_view text, int points, ana::Colour fontColour,
                           ana::Colour brush, FontCache& fonts, bool held) {
    const ana::StyledText one[] = {{text, points, fontColour}};
    textSequence(x, y, one, brush, fonts, held);
}

void ImageSurface::textSequence(int x, int y, std::span<const ana::StyledText> texts,
                                ana::Colour brush, FontCache& fonts, bool held) {
    if (held) {
        drawTextsHeld(x, y, texts, brush, fonts);
    } else {
        drawTexts(x, y, texts, brush, fonts);
    }
}

bool ImageSurface::PointTexts::sameAs(std::span<const ana::StyledText> other,
                                      ana::Colour otherBrush) const {
    if (brush != otherBrush || texts.size() != other.size()) return false;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!(texts[i] == other[i])) return false;
    }
    return true;
}

void ImageSurface::drawTexts(int x, int y, std::span<const ana::StyledText> texts,
                             ana::Colour brush, FontCache& fonts) {
    std::lock_guard lock(m_mutex);
    drawTextsHeld(x, y, texts, brush, fonts);
}

void ImageSurface::drawTextsHeld(int x, int y, std::span<const ana::StyledText> texts,
                                 ana::Colour brush, FontCache& fonts) {
    if (texts.empty()) return;
    const uint64_t k = key(x, y);
    PointTexts* known = m_points.find(k);
    if (known && known->sameAs(texts, brush)) return;
    // Measured with this thread's fonts. The texts cover their whole extent when one of
    // them alone is that extent.
    QRect rect;
    bool selfContained = false;
    for (const ana::StyledText& t : texts) {
        const QRect r = fonts.extent(x, y, t.fontSize, t.text);
        if (rect.isNull() || r.contains(rect)) {
            selfContained = true;
        } else if (!rect.contains(r)) {
            selfContained = false;
        }
        rect = rect.united(r);
    }
    m_painted += texts.size();
    markDirty(rect);
    if (selfContained && known && known->rect == rect) {
        // The texts of one point cover the same extent as before, and nothing remembered
        // overlaps a remembered point: the new texts simply replace the old.
        PointTexts& p = *known;
        p.texts.resize(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            p.texts[i].text.assign(texts[i].text);
            p.texts[i].points = texts[i].fontSize;
            p.texts[i].fontColour = texts[i].fontColour;
        }
        p.brush = brush;
        if (!p.waiting) {
            p.waiting = true;
            wait(k);
        }
        return;
    }
    settle(rect, selfContained ? k : ~uint64_t{0});
    PointTexts p{{}, brush, rect, true};
    for (const ana::StyledText& t : texts) {
        p.texts.push_back(Styled{std::string(t.text), t.fontSize, t.fontColour});
    }
    if (!selfContained) {
        // Texts that leave part of their extent to what lay below are queued in order
        // and not remembered.
        enqueue(k, p);
        return;
    }
    m_tiles.add(k, rect);
    m_points.insert(k, std::move(p));
    wait(k);
}

// Bounded like the queue, for when nobody looks at the picture for a long time.
void ImageSurface::wait(uint64_t k) {
    m_waiting.push_back(k);
    if (m_waiting.size() >= kMaxQueued) flushLocked();
}

void ImageSurface::fillRect(const QRect& r, ana::Colour brush) {
    std::lock_guard lock(m_mutex);
    ++m_painted;
    markDirty(r);
    settle(r, ~uint64_t{0});
    m_queued.push_back(Queued{false, r.topLeft(), {}, 0, 0, brush, r});
    if (m_queued.size() >= kMaxQueued) flushLocked();
}

void ImageSurface::restorePicture(const QRect& r) {
    std::lock_guard lock(m_mutex);
    ++m_painted;
    markDirty(r);
    settle(r, ~uint64_t{0});
    m_queued.push_back(Queued{false, r.topLeft(), {}, kPicturePoints, 0, 0, r});
    if (m_queued.size() >= kMaxQueued) flushLocked();
}

void ImageSurface::drawPart(const QRect& bounds, std::span<const Drawing> drawings) {
    std::lock_guard lock(m_mutex);
    m_painted += drawings.size();
    markDirty(bounds);
    settle(bounds, ~uint64_t{0});
    for (const Drawing& d : drawings) {
        m_queued.push_back(Queued{d.isText, d.at, d.text, d.points, d.fontColour, d.brush,
                                  d.isText ? QRect() : d.extent});
    }
    if (m_queued.size() >= kMaxQueued) flushLocked();
}

// coveredAt: the point being drawn again with texts covering r entirely, so its own
// waiting texts need not be painted.
void ImageSurface::settle(const QRect& r, uint64_t coveredAt) {
    // A key listed twice is found no more once its point is forgotten.
    m_tiles.near(r, m_nearKeys);
    for (const uint64_t k : m_nearKeys) {
        PointTexts* it = m_points.find(k);
        if (!it || !it->rect.intersects(r)) continue;
        const bool hidden = k == coveredAt && r.contains(it->rect);
        if (it->waiting && !hidden) enqueue(k, *it);
        m_tiles.remove(k, it->rect);
        m_points.erase(k);
    }
}

void ImageSurface::enqueue(uint64_t k, PointTexts& p) {
    const QPoint at = pointOf(k);
    for (Styled& t : p.texts) {
        m_queued.push_back(
            Queued{true, at, std::move(t.text), t.points, t.fontColour, p.brush, QRect()});
    }
    p.texts.clear();
    p.waiting = false;
    if (m_queued.size() >= kMaxQueued) flushLocked();
}

// What waits to be painted, in order, taken out of the drawing state.
std::vector<ImageSurface::Queued> ImageSurface::takeWorkLocked() {
    std::vector<Queued> work = std::move(m_queued);
    m_queued.clear();
    // Waiting points overlap nothing queued after they began to wait, and not each other.
    for (const uint64_t k : m_waiting) {
        PointTexts* it = m_points.find(k);
        if (!it || !it->waiting) continue;
        for (const Styled& t : it->texts) {
            work.push_back(
                Queued{true, pointOf(k), t.text, t.points, t.fontColour, it->brush, QRect()});
        }
        it->waiting = false;
    }
    m_waiting.clear();
    return work;
}

void ImageSurface::paintWork(const std::vector<Queued>& work) {
    if (work.empty()) return;
    FontCache& fonts = m_paintFonts;
    QPainter p(&m_image);
    for (const Queued& op : work) {
        const QRect area =
            op.isText ? fonts.extent(op.at.x(), op.at.y(), op.points, op.text) : op.rect;
        // Most drawings keep clear of the kept parts; only those that reach them are clipped.
        const bool clipped = std::any_of(m_keptRects.begin(), m_keptRects.end(),
                                         [&](const QRect& kept) { return kept.intersects(area); });
        // Saved and restored around the clip: switched off and set again, it left the next
        // drawing unclipped.
        if (clipped) {
            p.save();
            p.setClipRegion(QRegion(area).subtracted(m_kept));
        }
        const QImage* image = op.isText ? textImage(op, area) : nullptr;
        if (image) {
            p.drawImage(area.topLeft(), *image);
        } else if (!op.isText && op.points == kPicturePoints) {
            p.drawImage(area.topLeft(), m_picture, area);
        } else {
            p.fillRect(area, toQColor(op.brush));
        }
        if (op.isText && !image) {
            const auto& font = fonts.at(op.points);
            p.setFont(font.font);
            p.setPen(toQColor(op.fontColour));
            p.drawText(op.at.x(), op.at.y() + font.metrics.ascent(),
                       QString::fromUtf8(op.text.data(), static_cast<qsizetype>(op.text.size())));
        }
        if (clipped) p.restore();
    }
}

const QImage* ImageSurface::textImage(const Queued& op, const QRect& area) {
    std::string key(12 + op.text.size(), '\0');
    const uint32_t head[] = {static_cast<uint32_t>(op.points), op.fontColour, op.brush};
    std::memcpy(key.data(), head, sizeof head);
    std::memcpy(key.data() + sizeof head, op.text.data(), op.text.size());
    if (auto it = m_textImages.find(key); it != m_textImages.end()) {
        return it->second.isNull() ? nullptr : &it->second;
    }
    if (m_textImages.size() >= kMaxTextImages) m_textImages.clear();
    const auto& font = m_paintFonts.at(op.points);
    const QString text = QString::fromUtf8(op.text.data(), static_cast<qsizetype>(op.text.size()));
    // The glyphs' own bounds: empty for blanks.
    const QRect ink = font.metrics.tightBoundingRect(text).translated(0, font.metrics.ascent());
    QImage image;
    if (!area.isEmpty() && (ink.isEmpty() || QRect(QPoint(0, 0), area.size()).contains(ink))) {
        // The same painting as a direct one, moved to the image's corner: the text starts
        // on a whole pixel either way, so every pixel comes out the same.
        image = QImage(area.size(), m_image.format());
        image.fill(toQColor(op.brush));
        QPainter p(&image);
        p.setFont(font.font);
        p.setPen(toQColor(op.fontColour));
        p.drawText(0, font.metrics.ascent(), text);
    }
    const QImage& kept = m_textImages.emplace(std::move(key), std::move(image)).first->second;
    return kept.isNull() ? nullptr : &kept;
}

void ImageSurface::flushLocked() {
    const std::vector<Queued> work = takeWorkLocked();
    std::lock_guard image(m_imageMutex);
    paintWork(work);
}

// Paints outside the drawing lock, so the worker goes on drawing meanwhile; the image
// lock is taken before the drawing lock is let go, so paintings keep their order.
std::unique_lock<std::mutex> ImageSurface::flush() {
    std::unique_lock state(m_mutex);
    const std::vector<Queued> work = takeWorkLocked();
    std::unique_lock image(m_imageMutex);
    state.unlock();
    paintWork(work);
    return image;
}

void ImageSurface::setLabel(int n, std::string_view text) {
    Labels& l = *m_labels;
    std::lock_guard lock(l.mutex);
    if (!l.mailbox || !l.sink) return;
    auto pending = std::find_if(l.pending.begin(), l.pending.end(),
                                [n](const auto& p) { return p.first == n; });
    if (pending != l.pending.end()) {
        pending->second.assign(text);
        return;
    }
    if (auto shown = l.shown.find(n); shown != l.shown.end() && shown->second == text) return;
    l.pending.emplace_back(n, std::string(text));
    if (l.queued) return;
    l.queued = true;
    // Queued even on the user-interface thread, so a text set there cannot overtake
    // texts the worker set before it.
    l.mailbox->post([labels = m_labels] { labels->deliver(); });
}

void ImageSurface::forgetShownLabel(int n) {
    std::lock_guard lock(m_labels->mutex);
    m_labels->shown.erase(n);
}

void ImageSurface::Labels::deliver() {
    std::vector<std::pair<int, std::string>> texts;
    LabelSink to;
    {
        std::lock_guard lock(mutex);
        texts.swap(pending);
        queued = false;
        for (const auto& [n, text] : texts) shown[n] = text;
        to = sink;
    }
    if (!to) return;
    for (const auto& [n, text] : texts) {
        to(n, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
}

void ImageSurface::paint(const std::function<void(QPainter&)>& draw) {
    std::lock_guard lock(m_mutex);
    const std::vector<Queued> work = takeWorkLocked();
    std::lock_guard image(m_imageMutex);
    paintWork(work);
    {
        QPainter p(&m_image);
        draw(p);
    }
    m_picture = m_image.copy();
    m_points.clear();
    m_tiles.clearKeys();
    markDirty(QRect(QPoint(0, 0), m_size));
}

QRegion ImageSurface::takeDirty() {
    flush();
    std::lock_guard lock(m_mutex);
    QRegion region;
    if (m_dirty.size() > kMaxDirty) {
        region = m_dirtyBounds;
    } else {
        // A cell redrawn many times is one rectangle.
        std::sort(m_dirty.begin(), m_dirty.end(), [](const QRect& a, const QRect& b) {
            return std::tuple(a.y(), a.x(), a.width(), a.height()) <
                   std::tuple(b.y(), b.x(), b.width(), b.height());
        });
        m_dirty.erase(std::unique(m_dirty.begin(), m_dirty.end()), m_dirty.end());
        for (const QRect& r : m_dirty) region += r;
    }
    m_dirty.clear();
    m_dirtyBounds = QRect();
    m_dirtySignalled = false;
    return region;
}

void ImageSurface::paintOnto(QPainter& painter, const QRegion& parts) {
    const auto image = flush();
    for (const QRect& part : parts) painter.drawImage(part.topLeft(), m_image, part);
}

QImage ImageSurface::snapshot() {
    const auto image = flush();
    return m_image.copy();
}

void ImageSurface::markDirty(const QRect& r) {
    const QRect part = r.intersected(QRect(QPoint(0, 0), m_size));
    if (part.isEmpty()) return;
    m_dirtyBounds = m_dirtyBounds.united(part);
    if (m_dirty.size() <= kMaxDirty) m_dirty.push_back(part);
    if (!m_dirtySignalled && m_dirtyMailbox && m_dirtySink) {
        m_dirtySignalled = true;
        // Queued: this may be the worker's thread, holding the drawing lock.
        m_dirtyMailbox->post(m_dirtySink);
    }
}

}  // namespace platform
