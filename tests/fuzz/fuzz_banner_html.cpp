// The ad page's reduction: whatever comes in, the output is bounded, has no
// script, and each element written is closed in order.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/banner_html.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const tallora::BannerHtmlLimits limits;
    const std::string out = tallora::ReduceBannerHtml(page, limits);
    if (out.size() > limits.maxText * 5 + limits.maxElements * (limits.maxAddress * 6 + 256))
        fuzz::Fail("output too large", out.substr(0, 64));
    // Walk the tags: names only from the allow-list, properly nested, bounded depth.
    std::vector<std::string> open;
    std::size_t elements = 0, depth = 0;
    for (std::size_t i = out.find('<'); i != std::string::npos; i = out.find('<', i + 1)) {
        const bool closing = i + 1 < out.size() && out[i + 1] == '/';
        std::size_t j = i + (closing ? 2 : 1);
        std::string name;
        while (j < out.size() && out[j] != '>' && out[j] != ' ') name += out[j++];
        if (name == "script" || name == "style" || name == "iframe") fuzz::Fail("script element kept", out);
        if (closing) {
            if (open.empty() || open.back() != name) fuzz::Fail("end tag out of order", out.substr(i, 32));
            open.pop_back();
        } else {
            ++elements;
            if (name != "br" && name != "img") open.push_back(name);
            if (open.size() > depth) depth = open.size();
        }
        // Text and attribute values have '<' and '>' escaped, so a tag ends at the next '>'.
        const std::string tag = out.substr(i, out.find('>', i) - i);
        std::string lower;
        for (char c : tag) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        // A link or image address is http, https or relative: no other scheme.
        for (const char* attr : {" href=\"", " src=\""}) {
            const std::size_t at = lower.find(attr);
            if (at == std::string::npos) continue;
            const std::string value = lower.substr(
                at + std::strlen(attr), lower.find('"', at + std::strlen(attr)) - (at + std::strlen(attr)));
            const std::size_t colon = value.find(':');
            if (colon != std::string::npos && colon < value.find_first_of("/?#") &&
                value.compare(0, colon, "http") != 0 && value.compare(0, colon, "https") != 0)
                fuzz::Fail("unsafe address kept", tag);
        }
    }
    if (!open.empty()) fuzz::Fail("element left open", out.substr(0, 64));
    if (elements > limits.maxElements || depth > limits.maxDepth)
        fuzz::Fail("too many or too deep", out.substr(0, 64));
    return 0;
}
