// The ad page's reduction to an allow-list, as rows of page -> what the view gets.
#include "app/banner_html.h"

#include <gtest/gtest.h>

#include <string>

using tallora::BannerHtmlLimits;
using tallora::ReduceBannerHtml;

namespace {

struct Row {
    const char* name;
    const char* page;
    const char* reduced;
};

const Row kRows[] = {
    {"PlainText", "春季特惠", "春季特惠"},
    {"TextTagsKept", "<p align=center><b>大</b><i>小</i><font color=#ff0000 size=3>红</font></p>",
     "<p align=\"center\"><b>大</b><i>小</i><font color=\"#ff0000\" size=\"3\">红</font></p>"},
    {"HtmlHeadBodyDropped", "<html><head><title>标题</title></head><body>正文</body></html>", "正文"},
    {"ScriptAndStyleContentDropped", "a<script>document.write('x<p>')</script>b<STYLE>p{}</style>c", "abc"},
    {"UnclosedScriptDropsTheRest", "a<script>while(1);", "a"},
    {"CommentsDropped", "a<!-- <b>no</b> -->b<!DOCTYPE html>c", "abc"},
    {"UnknownTagsDroppedTextKept", "<marquee onclick=\"x()\">滚动</marquee>", "滚动"},
    {"EventAndStyleAttributesDropped", "<p onclick=\"x()\" style=\"height:99999px\">t</p>", "<p>t</p>"},
    {"HttpLinkKept", "<a href=\"https://www.example.com/x?a=1&amp;b=2\">go</a>",
     "<a href=\"https://www.example.com/x?a=1&amp;b=2\">go</a>"},
    {"RelativeLinkKept", "<a href='buy.html'>买</a>", "<a href=\"buy.html\">买</a>"},
    {"ScriptLinkDropped", "<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>"},
    {"FileLinkDropped", "<a href=\" FILE:///etc/passwd\">x</a>", "<a>x</a>"},
    {"LinkWithBlankDropped", "<a href=\"http://a b\">x</a>", "<a>x</a>"},
    {"ImageKeptWithCappedSize", "<img src=\"logo.png\" width=99999 height=20 onerror=x>",
     "<img src=\"logo.png\" width=\"1000\" height=\"20\">"},
    {"DataImageDropped", "<img src=\"data:image/png;base64,AAAA\">", "<img>"},
    {"HugeTableNumbersCapped",
     "<table width=2147483647 cellpadding=2147483647 cellspacing=-5 border=9><tr>"
     "<td colspan=2147483647 width=2147483647%>x</td></tr></table>",
     "<table width=\"1000\" cellpadding=\"16\" border=\"4\"><tr><td colspan=\"8\" "
     "width=\"100%\">x</td></tr></table>"},
    {"NestedTablesBeyondTwoDropped",
     "<table><tr><td><table><tr><td><table><tr><td>深</td></tr></table></td></tr></table></td></tr></table>",
     "<table><tr><td><table><tr><td>深</td></tr></table></td></tr></table>"},
    {"TablePartsOutsideATableDropped", "<td>x</td><li>y</li>", "xy"},
    {"NestedListsBeyondTwoDropped", "<ul><li>a<ul><li>b<ul><li>c</li></ul></li></ul></li></ul>",
     "<ul><li>a<ul><li>bc</li></ul></li></ul>"},
    {"UnclosedElementsClosed", "<b><i>x", "<b><i>x</i></b>"},
    {"StrayEndTagIgnored", "</b>x</td>", "x"},
    {"MisnestedClosedInOrder", "<b><i>x</b>y</i>", "<b><i>x</i></b>y"},
    {"TextEscaped", "a < b > c & d &amp; &#20013; &bogus",
     "a &lt; b &gt; c &amp; d &amp; &#20013; &amp;bogus"},
    {"QuotedGreaterThanInAttribute", "<a href=\"x.html?a>b\">t</a>", "<a>t</a>"},
    {"ControlCharactersBlanked",
     "a\x01"
     "b",
     "a b"},
    {"DuplicateAttributeFirstWins", "<font color=red color=blue>x</font>", "<font color=\"red\">x</font>"},
    {"BadColorDropped", "<font color=\"red;background:url(x)\">x</font>", "<font>x</font>"},
};

class Reduce : public ::testing::TestWithParam<Row> {};

TEST_P(Reduce, Page) { EXPECT_EQ(ReduceBannerHtml(GetParam().page), GetParam().reduced); }

INSTANTIATE_TEST_SUITE_P(Rows, Reduce, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

std::size_t Count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// The three pages that froze or crashed the view, and more of the same kind:
// whatever comes in, what goes out is small and shallow.
TEST(ReduceHostile, DeepNestingAndFloodsAreBounded) {
    const BannerHtmlLimits limits;
    const std::string pages[] = {
        Repeat("<table><tr><td>", 128 * 1024 / 15),
        Repeat("<ul><li>", 256 * 1024 / 8),
        Repeat("<b>", 256 * 1024 / 3),
        Repeat("<br>", 256 * 1024 / 4),
        Repeat("<p>x</p>", 256 * 1024 / 8),
        Repeat("<div><span>", 256 * 1024 / 11) + Repeat("</span></div>", 256 * 1024 / 13),
        Repeat("</b>", 256 * 1024 / 4),
        std::string(256 * 1024, 'x'),
    };
    for (const std::string& page : pages) {
        SCOPED_TRACE(page.substr(0, 24));
        const std::string out = ReduceBannerHtml(page);
        EXPECT_LE(Count(out, "<table"), 2u);
        EXPECT_LE(Count(out, "<ul"), 2u);
        // Every element written is one '<' ... '>' pair opening it; closing adds at most as many.
        EXPECT_LE(Count(out, "<") - Count(out, "</"), limits.maxElements);
        EXPECT_LE(out.size(), limits.maxText + limits.maxElements * 64);
    }
}

TEST(ReduceHostile, DepthIsBounded) {
    const std::string out = ReduceBannerHtml(Repeat("<span>", 1000) + "x");
    EXPECT_EQ(Count(out, "<span>"), BannerHtmlLimits{}.maxDepth);
    EXPECT_EQ(Count(out, "</span>"), BannerHtmlLimits{}.maxDepth);
}

TEST(ReduceHostile, AttributesPastTheEndDoNotReadBeyondThePage) {
    for (const char* page :
         {"<a href=\"", "<a href=", "<a ", "<", "<img src='x", "</", "<!--", "<!", "&", "&#"}) {
        SCOPED_TRACE(page);
        const std::string out = ReduceBannerHtml(page);
        EXPECT_EQ(out.find("href"), std::string::npos);
    }
}

}  // namespace
