#include "banner_html.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tallora {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

enum class Kind { Inline, Block, Void, Table, TablePart, List, ListItem };

struct Allowed {
    std::string_view name;
    Kind kind;
};

constexpr std::array<Allowed, 28> kAllowed = {{
    {"a", Kind::Inline},     {"b", Kind::Inline},     {"i", Kind::Inline},      {"u", Kind::Inline},
    {"s", Kind::Inline},     {"em", Kind::Inline},    {"strong", Kind::Inline}, {"small", Kind::Inline},
    {"big", Kind::Inline},   {"span", Kind::Inline},  {"font", Kind::Inline},   {"p", Kind::Block},
    {"div", Kind::Block},    {"center", Kind::Block}, {"h1", Kind::Block},      {"h2", Kind::Block},
    {"h3", Kind::Block},     {"br", Kind::Void},      {"img", Kind::Void},      {"table", Kind::Table},
    {"tr", Kind::TablePart}, {"td", Kind::TablePart}, {"th", Kind::TablePart},  {"tbody", Kind::TablePart},
    {"ul", Kind::List},      {"ol", Kind::List},      {"li", Kind::ListItem},   {"nobr", Kind::Inline},
}};

std::optional<Kind> KindOf(std::string_view name) {
    for (const Allowed& a : kAllowed)
        if (a.name == name) return a.kind;
    return std::nullopt;
}

// Elements whose content is never text of the page.
bool IsRawContent(std::string_view name) {
    return name == "script" || name == "style" || name == "title" || name == "textarea" || name == "xmp" ||
           name == "iframe" || name == "noscript" || name == "object" || name == "template" ||
           name == "svg" || name == "math";
}

// Text escaped for the view; an entity reference (&amp; &#20013; &#x4e2d;)
// is kept as it is, any other '&' is escaped.
void AppendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"' && inAttribute) {
            out += "&quot;";
        } else if (c == '&') {
            std::size_t j = i + 1;
            if (j < text.size() && text[j] == '#') ++j;
            const std::size_t start = j;
            while (j < text.size() && j - start < 10 && (IsAlpha(text[j]) || IsDigit(text[j]))) ++j;
            if (j > start && j < text.size() && text[j] == ';') {
                out.append(text.substr(i, j + 1 - i));
                i = j;
            } else {
                out += "&amp;";
            }
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' && c != '\r') {
            out += ' ';
        } else {
            out += c;
        }
    }
}

// A whole number at the start of value ("300", "300px", "50%"), capped; the
// '%' is kept when percent is allowed. Nothing for no digits.
std::optional<std::string> CappedNumber(std::string_view value, long cap, bool percentAllowed,
                                        long percentCap) {
    std::size_t i = 0;
    while (i < value.size() && IsSpace(value[i])) ++i;
    if (i < value.size() && value[i] == '+') ++i;
    long n = 0;
    bool any = false;
    for (; i < value.size() && IsDigit(value[i]); ++i) {
        any = true;
        n = std::min(n * 10 + (value[i] - '0'), 1000000L);
    }
    if (!any) return std::nullopt;
    if (percentAllowed && i < value.size() && value[i] == '%')
        return std::to_string(std::min(n, percentCap)) + "%";
    return std::to_string(std::min(n, cap));
}

std::optional<std::string> Color(std::string_view value) {
    if (value.empty() || value.size() > 20) return std::nullopt;
    if (value[0] == '#') {
        if (value.size() != 4 && value.size() != 7) return std::nullopt;
        for (char c : value.substr(1))
            if (!IsDigit(c) && !((Lower(c) >= 'a') && (Lower(c) <= 'f'))) return std::nullopt;
        return std::string(value);
    }
    for (char c : value)
        if (!IsAlpha(c)) return std::nullopt;
    return LowerCopy(value);
}

std::optional<std::string> OneOf(std::string_view value, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (EqualsNoCase(value, w)) return std::string(w);
    return std::nullopt;
}

// An address the view may follow or fetch: http or https, or relative to the
// page (which is itself http/https). Any other scheme (javascript:, file:,
// data:, qrc:) and any control character or blank inside refuse it.
std::optional<std::string> Address(std::string_view value, std::size_t maxLength) {
    while (!value.empty() && IsSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsSpace(value.back())) value.remove_suffix(1);
    if (value.empty() || value.size() > maxLength) return std::nullopt;
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '\\' || c == '<' || c == '>' || c == '"' || c == '\'')
            return std::nullopt;
    }
    const std::size_t colon = value.find(':');
    const std::size_t stop = value.find_first_of("/?#");
    if (colon != std::string_view::npos && (stop == std::string_view::npos || colon < stop)) {
        const std::string scheme = LowerCopy(value.substr(0, colon));
        if (scheme != "http" && scheme != "https") return std::nullopt;
    }
    return std::string(value);
}

struct Attribute {
    std::string_view name, value;
};

// The allowed attributes of an element, checked and capped, written out.
std::string AttributesOf(std::string_view element, const std::vector<Attribute>& attributes,
                         const BannerHtmlLimits& limits) {
    std::string out;
    std::vector<std::string> seen;
    for (const Attribute& a : attributes) {
        const std::string name = LowerCopy(a.name);
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        std::optional<std::string> value;
        const bool tablePart = element == "table" || element == "td" || element == "th" || element == "tr";
        if (element == "a" && name == "href") {
            value = Address(a.value, limits.maxAddress);
        } else if (element == "img" && name == "src") {
            value = Address(a.value, limits.maxAddress);
        } else if (element == "img" && (name == "width" || name == "height")) {
            value = CappedNumber(a.value, 1000, false, 0);
        } else if (element == "img" && (name == "alt" || name == "title")) {
            if (a.value.size() <= 200) value = std::string(a.value);
        } else if ((element == "table" || element == "td" || element == "th") && name == "width") {
            value = CappedNumber(a.value, 1000, true, 100);
        } else if ((element == "td" || element == "th") && (name == "colspan" || name == "rowspan")) {
            value = CappedNumber(a.value, 8, false, 0);
        } else if (element == "table" && (name == "cellpadding" || name == "cellspacing")) {
            value = CappedNumber(a.value, 16, false, 0);
        } else if (element == "table" && name == "border") {
            value = CappedNumber(a.value, 4, false, 0);
        } else if ((tablePart || element == "font") && (name == "bgcolor" || name == "color")) {
            if (name == "color" ? element == "font" : true) value = Color(a.value);
        } else if (element == "font" && name == "size") {
            if (a.value.size() == 1 && a.value[0] >= '1' && a.value[0] <= '7') value = std::string(a.value);
        } else if (name == "align" && element != "a" && element != "br") {
            value = OneOf(a.value, {"left", "right", "center", "justify"});
        } else if (name == "valign" && tablePart) {
            value = OneOf(a.value, {"top", "middle", "bottom"});
        }
        if (!value) continue;
        seen.push_back(name);
        out += ' ';
        out += name;
        out += "=\"";
        AppendEscaped(out, *value, true);
        out += '"';
    }
    return out;
}

class Reducer {
  public:
    Reducer(std::string_view page, const BannerHtmlLimits& limits) : in_(page), limits_(limits) {}

    std::string Run() {
        while (pos_ < in_.size() && textBudget_ > 0) {
            const std::size_t lt = in_.find('<', pos_);
            const std::size_t end = lt == std::string_view::npos ? in_.size() : lt;
            Text(in_.substr(pos_, end - pos_));
            pos_ = end;
            if (pos_ < in_.size()) Markup();
        }
        while (!open_.empty()) Pop();
        return out_;
    }

  private:
    struct Open {
        std::string name;
        Kind kind;
        bool written;
    };

    void Text(std::string_view text) {
        if (text.empty()) return;
        text = text.substr(0, textBudget_);
        textBudget_ -= text.size();
        AppendEscaped(out_, text, false);
    }

    // At '<': a comment, a declaration, an end tag, a start tag, or a lone '<'.
    void Markup() {
        const std::string_view rest = in_.substr(pos_);
        if (rest.substr(0, 4) == "<!--") {
            const std::size_t close = in_.find("-->", pos_ + 4);
            pos_ = close == std::string_view::npos ? in_.size() : close + 3;
        } else if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
            const std::size_t close = in_.find('>', pos_);
            pos_ = close == std::string_view::npos ? in_.size() : close + 1;
        } else if (rest.size() > 2 && rest[1] == '/' && IsAlpha(rest[2])) {
            std::size_t i = pos_ + 2;
            const std::string name = Name(i);
            const std::size_t close = in_.find('>', i);
            pos_ = close == std::string_view::npos ? in_.size() : close + 1;
            End(name);
        } else if (rest.size() > 1 && IsAlpha(rest[1])) {
            StartTag();
        } else {
            Text("<");
            ++pos_;
        }
    }

    std::string Name(std::size_t& i) {
        const std::size_t start = i;
        while (i < in_.size() && (IsAlpha(in_[i]) || IsDigit(in_[i]) || in_[i] == '-' || in_[i] == ':')) ++i;
        return LowerCopy(in_.substr(start, std::min<std::size_t>(i - start, 32)));
    }

    void StartTag() {
        std::size_t i = pos_ + 1;
        const std::string name = Name(i);
        std::vector<Attribute> attributes;
        bool selfClosing = false;
        while (i < in_.size() && in_[i] != '>') {
            if (IsSpace(in_[i])) {
                ++i;
                continue;
            }
            if (in_[i] == '/') {
                selfClosing = true;
                ++i;
                continue;
            }
            selfClosing = false;
            const std::size_t nameStart = i;
            while (i < in_.size() && !IsSpace(in_[i]) && in_[i] != '=' && in_[i] != '>' && in_[i] != '/') ++i;
            if (i == nameStart) ++i;  // a stray '=': skip it
            Attribute a{in_.substr(nameStart, i - nameStart), {}};
            while (i < in_.size() && IsSpace(in_[i])) ++i;
            if (i < in_.size() && in_[i] == '=') {
                ++i;
                while (i < in_.size() && IsSpace(in_[i])) ++i;
                if (i < in_.size() && (in_[i] == '"' || in_[i] == '\'')) {
                    const char quote = in_[i++];
                    const std::size_t close = in_.find(quote, i);
                    const std::size_t stop = close == std::string_view::npos ? in_.size() : close;
                    a.value = in_.substr(i, stop - i);
                    i = close == std::string_view::npos ? in_.size() : close + 1;
                } else {
                    const std::size_t start = i;
                    while (i < in_.size() && !IsSpace(in_[i]) && in_[i] != '>') ++i;
                    a.value = in_.substr(start, i - start);
                }
            }
            if (attributes.size() < 16) attributes.push_back(a);
        }
        pos_ = i < in_.size() ? i + 1 : in_.size();

        if (IsRawContent(name)) {
            SkipRawContent(name);
            return;
        }
        const std::optional<Kind> kind = KindOf(name);
        if (!kind) return;  // not allowed: dropped, its text stays
        if (*kind == Kind::Void) {
            if (elements_ < limits_.maxElements && Fits(*kind)) {
                ++elements_;
                out_ += '<' + name + AttributesOf(name, attributes, limits_) + '>';
            }
            return;
        }
        if (selfClosing) return;  // <p/>: nothing to hold
        // Past a bound the element is dropped but remembered, so that its end
        // tag closes it and not an element written before it. The memory itself
        // is bounded too: beyond it, start tags are dropped outright.
        if (open_.size() >= kMaxRemembered) return;
        const bool write = elements_ < limits_.maxElements && Written() < limits_.maxDepth && Fits(*kind);
        if (write) {
            ++elements_;
            out_ += '<' + name + AttributesOf(name, attributes, limits_) + '>';
            if (*kind == Kind::Table) ++tables_;
            if (*kind == Kind::List) ++lists_;
        }
        open_.push_back({name, *kind, write});
    }

    // Whether an element of this kind may be written where we are.
    bool Fits(Kind kind) const {
        switch (kind) {
            case Kind::Table:
                return tables_ < limits_.maxTableDepth;
            case Kind::TablePart:
                return InWritten(Kind::Table);
            case Kind::List:
                return lists_ < limits_.maxListDepth;
            case Kind::ListItem:
                return InWritten(Kind::List);
            default:
                return true;
        }
    }

    // Whether the innermost open table (or list) was written: the rows and
    // cells of a table that was dropped are dropped with it.
    bool InWritten(Kind container) const {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->kind == container) return it->written;
        return false;
    }

    std::size_t Written() const {
        return static_cast<std::size_t>(
            std::count_if(open_.begin(), open_.end(), [](const Open& o) { return o.written; }));
    }

    void SkipRawContent(const std::string& name) {
        // To the matching end tag, in any case; the rest of the page when there is none.
        const std::string endTag = "</" + name;
        std::size_t i = pos_;
        while (true) {
            const std::size_t lt = in_.find("</", i);
            if (lt == std::string_view::npos) {
                pos_ = in_.size();
                return;
            }
            if (EqualsNoCase(in_.substr(lt, endTag.size()), endTag)) {
                const std::size_t close = in_.find('>', lt);
                pos_ = close == std::string_view::npos ? in_.size() : close + 1;
                return;
            }
            i = lt + 2;
        }
    }

    void End(const std::string& name) {
        // Close up to the nearest open element of that name, if one is open
        // near the top; a stray end tag is ignored.
        const std::size_t look = std::min<std::size_t>(open_.size(), kMaxRemembered);
        for (std::size_t k = 0; k < look; ++k) {
            if (open_[open_.size() - 1 - k].name == name) {
                for (std::size_t n = 0; n <= k; ++n) Pop();
                return;
            }
        }
    }

    void Pop() {
        const Open& o = open_.back();
        if (o.written) {
            out_ += "</" + o.name + '>';
            if (o.kind == Kind::Table) --tables_;
            if (o.kind == Kind::List) --lists_;
        }
        open_.pop_back();
    }

    static constexpr std::size_t kMaxRemembered = 256;

    std::string_view in_;
    const BannerHtmlLimits& limits_;
    std::size_t pos_ = 0;
    std::string out_;
    std::vector<Open> open_;
    std::size_t elements_ = 0;
    std::size_t tables_ = 0, lists_ = 0;
    std::size_t textBudget_ = limits_.maxText;
};

}  // namespace

std::string ReduceBannerHtml(std::string_view page, const BannerHtmlLimits& limits) {
    return Reducer(page, limits).Run();
}

}  // namespace tallora
