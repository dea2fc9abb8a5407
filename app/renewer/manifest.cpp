#include "manifest.h"

#include <algorithm>
#include <cctype>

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

bool OffersNewer(const Manifest& manifest, std::string_view runningVersion) {
    const auto running = ParseVersion(runningVersion);
    return running && manifest.parsed > *running;
}

}  // namespace renewer
