// The JSON lines anabatch prints, one per puzzle, and the pieces of its options.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

#include "batch.h"
#include "core/verdict_labels.h"

namespace anabatch {

namespace {

// The length of the well-formed UTF-8 sequence at s[i], or 0 when the byte there does
// not start one (a stray continuation byte, an overlong form, a surrogate, a cut-off
// sequence, or a code point past U+10FFFF).
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto at = [&](std::size_t k) {
        return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u;
    };
    const unsigned lead = at(i);
    std::size_t n;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    }
    return n;
}

}  // namespace

// Names on disk are bytes; a name that is not UTF-8 would make the line invalid JSON.
// Each byte that does not belong to a well-formed sequence becomes U+FFFD, as any UTF-8
// decoder shows it: "\u00XX" of the byte would read as a different, valid character (the
// Latin-1 one), which a real name could also hold, so it would not tell the truth either.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8Length(s, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (n > 1) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        const auto ch = static_cast<unsigned char>(s[i++]);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out + "\"";
}

std::string jsonRows(const std::string& cells, int side) {
    std::string out = "[";
    for (int r = 0; r < side; ++r) {
        out += (r ? "," : "") + jsonString(cells.substr(static_cast<std::size_t>(r * side),
                                                        static_cast<std::size_t>(side)));
    }
    return out + "]";
}

Deadline::Deadline(double seconds) : m_bounded(seconds > 0) {
    if (!m_bounded) return;
    // Past a century the bound is as good as none, and the clock's count cannot overflow.
    const std::chrono::duration<double> bound(std::min(seconds, 3.2e9));
    m_at = std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(bound);
}

double Deadline::remaining() const {
    if (!m_bounded) return std::numeric_limits<double>::infinity();
    const std::chrono::duration<double> left = m_at - std::chrono::steady_clock::now();
    return std::max(0.0, left.count());
}

bool Deadline::due() {
    if (!m_bounded || m_passed || std::chrono::steady_clock::now() < m_at) return false;
    m_passed = true;
    return true;
}

std::string resultLine(const std::string& path, const ana::RunResult& run, int side,
                       const ExactBeside& exact) {
    const ana::VerdictLabels labels = ana::verdictLabels(run);
    // A run that ends before its outcome step leaves no answer: every cell is open.
    const std::string answer =
        run.answer.empty() ? std::string(static_cast<std::size_t>(side * side), ' ') : run.answer;
    std::ostringstream out;
    out << "{\"file\":" << jsonString(path) << ",\"verdict\":" << jsonString(labels.label2)
        << ",\"label3\":" << jsonString(labels.label3)
        << ",\"label4\":" << jsonString(labels.label4) << ",\"solutions\":" << run.solutions
        << ",\"stopped\":" << (run.stopped() ? "true" : "false")
        << ",\"answer\":" << jsonRows(answer, side) << ",\"entry\":" << jsonRows(run.entry, side)
        << ",\"checks\":" << run.checks << ",\"rounds\":" << run.rounds
        << ",\"seconds\":" << run.seconds;
    if (!run.breakFile.empty()) out << ",\"break\":" << jsonString(run.breakFile);
    if (!exact.json.empty()) out << ",\"exact\":" << exact.json;
    if (exact.agree) out << ",\"agree\":" << (*exact.agree ? "true" : "false");
    if (!run.error.empty()) out << ",\"error\":" << jsonString(run.error);
    if (run.stop == ana::StopCause::TimeBound) out << ",\"timed_out\":true";
    out << "}";
    return out.str();
}

std::string errorLine(const std::string& path, const std::string& reason) {
    return "{\"file\":" + jsonString(path) + ",\"error\":" + jsonString(reason) + "}";
}

std::string exactLine(const std::string& path, const std::string& exact) {
    return "{\"file\":" + jsonString(path) + ",\"exact\":" + exact + "}";
}

std::string refusedLine(const std::string& path, const std::string& message) {
    return "{\"file\":" + jsonString(path) + ",\"refused\":" + jsonString(message) + "}";
}

void splitSaveFolder(const std::string& folder, std::string& root, std::string& saveFolder) {
    saveFolder = folder;
    const std::size_t slash = folder.find_last_of('/');
    root = slash == std::string::npos ? folder : folder.substr(0, slash);
}

}  // namespace anabatch
