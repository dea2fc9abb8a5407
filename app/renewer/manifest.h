// The update manifest: a few key=value lines naming the newest version and
// the address of its download page. Plain C++, no Qt: what the manifest says
// and whether it offers something newer is decided here.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace renewer {

// A version of one to four dot-separated numbers ("3.1", "3.0.0.1");
// missing parts count as 0, so "3.1" and "3.1.0.0" are the same version.
struct Version {
    std::array<unsigned long, 4> parts{};
    auto operator<=>(const Version&) const = default;
};

std::optional<Version> ParseVersion(std::string_view text);

struct Manifest {
    std::string version;  // as written, for the notice
    Version parsed;
    std::string page;   // http:// or https:// address of the download page
    std::string notes;  // optional one-line remark, may be empty
};

// nullopt for anything but a well-formed manifest (see README.md, "Update check").
std::optional<Manifest> ParseManifest(std::string_view text);

// An address that starts with http:// or https:// (any case), has something
// after it and holds no blank or control character.
bool IsWebAddressText(std::string_view text);

// The manifest's notes as the notice shows them, as plain text: invalid UTF-8
// replaced by U+FFFD, control characters (C0, DEL, C1), bidi marks,
// embeddings, overrides and isolates, line and paragraph separators and
// byte-order marks removed, and at most kNotesShown characters, followed by
// "…" when more was cut. What a server sends can then neither reorder the
// notice's text nor break its lines.
inline constexpr std::size_t kNotesShown = 200;
std::string ShownNotes(std::string_view notes);

// True when the manifest offers a version newer than the running one; false
// also when the running version itself cannot be read.
bool OffersNewer(const Manifest& manifest, std::string_view runningVersion);

}  // namespace renewer
