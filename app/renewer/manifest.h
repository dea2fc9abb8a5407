// The update manifest: a few key=value lines naming the newest version and
// the address of its download page. Plain C++, no Qt: what the manifest says
// and whether it offers something newer is decided here.
#pragma once

#include <array>
#include <compare>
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

// True when the manifest offers a version newer than the running one; false
// also when the running version itself cannot be read.
bool OffersNewer(const Manifest& manifest, std::string_view runningVersion);

}  // namespace renewer
