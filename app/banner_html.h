// The ad page, reduced to what a banner needs before the rich-text view sees
// it. The view lays out whatever it is given on the GUI thread, and hostile
// markup (thousands of nested tables or lists, spans and paddings of 2^31)
// freezes or crashes it there. So the page is parsed here into an allow-list:
// a few text tags, links and images, shallow tables and lists, capped numeric
// attributes, bounded element count and nesting depth. Only that goes to the
// view. Plain C++, no Qt, so it can be fuzzed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallora {

struct BannerHtmlLimits {
    std::size_t maxElements = 500;    // elements written out
    std::size_t maxDepth = 12;        // elements open at once
    std::size_t maxTableDepth = 2;    // tables inside tables
    std::size_t maxListDepth = 2;     // lists inside lists
    std::size_t maxText = 16 * 1024;  // bytes of text and attribute values
    std::size_t maxAddress = 2048;    // bytes of one href or src
};

// The reduced page: well-formed (every element written is closed), only
// allow-listed elements and attributes, links and images only to http/https
// or relative addresses. Text is kept (escaped) up to the text limit; the
// contents of script, style, title and similar elements are dropped.
std::string ReduceBannerHtml(std::string_view page, const BannerHtmlLimits& limits = {});

}  // namespace tallora
