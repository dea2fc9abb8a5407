// The update manifest: reading it, comparing versions, and the notes shown.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/renewer/manifest.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto m = renewer::ParseManifest(text);
    const std::string shown = renewer::ShownNotes(text);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if (c < 0x20 || c == 0x7f) fuzz::Fail("control character in the notes", shown);
        if (shown.compare(i, 3, "\xE2\x80\xAE") == 0) fuzz::Fail("bidi override in the notes", shown);
    }
    if (!m) return 0;
    if (!renewer::IsWebAddressText(m->page)) fuzz::Fail("page is not a web address", m->page);
    if (!renewer::ParseVersion(m->version)) fuzz::Fail("version does not parse", m->version);
    renewer::OffersNewer(*m, "3.0.0.0");
    renewer::ShownNotes(m->notes);
    return 0;
}
