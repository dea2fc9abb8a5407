#include "panels/ledgpane/tape_export.h"

#include "panels/kit/csv_field.h"

namespace tallora::ledgpane {
namespace {

using panelkit::CsvField;

// Columns on screen: CJK and full-width characters take two.
int DisplayWidth(const std::string& s) {
    int width = 0;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        std::size_t len = 1;
        if (c >= 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            len = 2;
        }
        for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        width += (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ? 2 : 1;
        i += len;
    }
    return width;
}

std::string PadLeft(const std::string& s, int width) {
    const int pad = width - DisplayWidth(s);
    return pad > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + s : s;
}

std::string PadRight(const std::string& s, int width) {
    const int pad = width - DisplayWidth(s);
    return pad > 0 ? s + std::string(static_cast<std::size_t>(pad), ' ') : s;
}

}  // namespace

std::string TapeCsv(const std::vector<TapeLine>& tape) {
    std::string out = "\xEF\xBB\xBF序号,数值,键,结果,备注\r\n";
    int number = 0;
    for (const TapeLine& line : tape) {
        out += std::to_string(++number) + "," + CsvField(line.value) + "," + CsvField(line.key) + "," +
               CsvField(line.result) + "," + CsvField(line.note) + "\r\n";
    }
    return out;
}

std::string TapeText(const std::vector<TapeLine>& tape) {
    std::string out;
    int number = 0;
    for (const TapeLine& line : tape) {
        std::string row = PadLeft(std::to_string(++number), 4) + "  " + PadLeft(line.value, 16) + "  " +
                          PadRight(line.key, 6) + "  " + PadLeft(line.result, 16);
        if (!line.note.empty()) row += "  " + line.note;
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out += row + "\n";
    }
    return out;
}

}  // namespace tallora::ledgpane
