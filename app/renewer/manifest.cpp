#include "manifest.h"

#include <algorithm>
#include <cctype>

#include "common/utf8.h"

namespace renewer {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::optional<Version> ParseVersion(std::string_view text) {
    Version v;
    size_t part = 0;
    while (true) {
        const size_t dot = text.find('.');
        const std::string_view digits = text.substr(0, dot);
        if (part >= v.parts.size() || digits.empty() || digits.size() > 9) return std::nullopt;
        unsigned long n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + static_cast<unsigned long>(c - '0');
        }
        v.parts[part++] = n;
        if (dot == std::string_view::npos) return v;
        text.remove_prefix(dot + 1);
    }
}

bool IsWebAddressText(std::string_view text) {
    std::string_view rest;
    if (StartsWithNoCase(text, "https://"))
        rest = text.substr(8);
    else if (StartsWithNoCase(text, "http://"))
        rest = text.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::optional<Manifest> ParseManifest(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    Manifest m;
    bool haveVersion = false, havePage = false, haveNotes = false;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;

        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = Trim(line.substr(eq + 1));
        if (key.empty()) return std::nullopt;

        if (key == "version") {
            if (haveVersion) return std::nullopt;
            const auto v = ParseVersion(value);
            if (!v) return std::nullopt;
            m.version = value;
            m.parsed = *v;
            haveVersion = true;
        } else if (key == "page") {
            if (havePage || !IsWebAddressText(value)) return std::nullopt;
            m.page = value;
            havePage = true;
        } else if (key == "notes") {
            if (haveNotes) return std::nullopt;
            m.notes = value;
            haveNotes = true;
        }
        // Other keys are left for later versions of the manifest.
    }
    if (!haveVersion || !havePage) return std::nullopt;
    return m;
}

namespace {

// The next code point of text at i (advancing i); nullopt for an invalid,
// overlong or cut-short sequence, after which i has moved past one byte.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0, least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    std::size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i = j;
    return cp;
}

bool IsHidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029 ||
           c == 0xFEFF;
}

}  // namespace

std::string ShownNotes(std::string_view notes) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < notes.size();) {
        const char32_t c = NextCodePoint(notes, i).value_or(U'\uFFFD');
        if (IsHidden(c)) continue;
        if (shown == kNotesShown) {
            out += "…";
            break;
        }
        tallora::AppendUtf8(out, c);
        ++shown;
    }
    return out;
}

bool OffersNewer(const Manifest& manifest, std::string_view runningVersion) {
    const auto running = ParseVersion(runningVersion);
    return running && manifest.parsed > *running;
}

}  // namespace renewer
