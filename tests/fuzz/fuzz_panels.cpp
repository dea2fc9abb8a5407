// The three panel engines on key sequences: the standard calculator's keys
// and pastes, the accounting calculator's keys, settings and corrections, and
// the mortgage form's fields. Every shown number is a number or a known error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "panels/ledgpane/ledger_engine.h"
#include "panels/loanpane/engine/loan_form.h"
#include "panels/numpane/numpane_engine.h"

namespace {

struct NullNumDisplay : tallora::numpane::Display {
    void ShowResult(const std::string& text, bool isError) override {
        if (isError) {
            fuzz::ExpectKnown(text, {tallora::numpane::kDivideByZeroText, tallora::numpane::kInvalidInputText,
                                     tallora::numpane::kOverflowText});
            return;
        }
        std::string plain;
        for (char c : text)
            if (c != ',') plain += c;
        if (plain.find('e') != std::string::npos) {
            // Exponent form: mantissa e±digits.
            const std::size_t e = plain.find('e');
            fuzz::ExpectNumber(plain.substr(0, e));
            return;
        }
        fuzz::ExpectNumber(plain);
    }
    void ShowExpression(const std::string&) override {}
    void ShowMemory(bool) override {}
    // The values of the history lines, for recalling as the panel does.
    void HistoryAdded(const tallora::numpane::HistoryItem& item) override { values.push_back(item.value); }
    std::vector<tallora::exact::Decimal> values;
};

void Numpane(std::string_view in) {
    NullNumDisplay display;
    tallora::numpane::Engine e(&display);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto b = std::uint8_t(in[i]);
        if (b == 0xFF) {  // a paste of the next line
            const std::size_t nl = in.find('\n', i + 1);
            e.Paste(in.substr(i + 1, nl == std::string_view::npos ? std::string_view::npos : nl - i - 1));
            i = nl == std::string_view::npos ? in.size() : nl;
            continue;
        }
        if (b == 0xFE) {
            if (i % 7 < display.values.size()) e.Recall(display.values[i % 7]);
            continue;
        }
        e.Press(static_cast<tallora::numpane::Key>(b % tallora::numpane::kKeyCount));
    }
}

struct NullLedgerDisplay : tallora::ledgpane::LedgerDisplay {
    void ShowScreen(const tallora::ledgpane::Screen& s) override {
        fuzz::ExpectNoInfNan(s.number);
        if (!s.plainNumber.empty()) fuzz::ExpectNumber(s.plainNumber);
    }
    void ShowTape(const std::vector<tallora::ledgpane::TapeLine>&) override {}
};

void Ledgpane(std::string_view in) {
    using namespace tallora::ledgpane;
    NullLedgerDisplay display;
    LedgerEngine e(display);
    constexpr int kKeys = static_cast<int>(Key::GrandTotal) + 1;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto b = std::uint8_t(in[i]);
        if (b >= 0xF0 && i + 1 < in.size()) {
            const auto arg = std::uint8_t(in[++i]);
            switch (b) {
                case 0xF0:
                    e.SetDecimals(static_cast<DecimalSetting>(arg % 6));
                    break;
                case 0xF1:
                    e.SetRounding(static_cast<Rounding>(arg % 3));
                    break;
                case 0xF2:
                    e.SetTaxRate(std::to_string(arg) + (arg & 1 ? ".5" : ""));
                    break;
                case 0xF3:
                    e.SetZhengAfterJiao(arg & 1);
                    break;
                case 0xF4:
                    e.Correct(arg % 16, std::to_string(arg * 37) + ".25");
                    break;
                case 0xF5:
                    e.ClearTape();
                    break;
                default:
                    break;
            }
            continue;
        }
        e.Press(static_cast<Key>(b % kKeys));
    }
}

void Loanpane(std::string_view in) {
    using namespace tallora::loan;
    std::string f[12];
    fuzz::SplitFields(in.substr(in.empty() ? 0 : 1), f);
    const auto pick = in.empty() ? 0 : std::uint8_t(in[0]);
    LoanForm form;
    form.kind = static_cast<LoanKind>(pick % 3);
    form.source = static_cast<AmountSource>((pick / 3) % 2);
    form.totalPrice = f[0];
    form.downPaymentRatio = f[1];
    for (int p = 0; p < kParts; ++p) {
        PartForm& part = form.parts[p];
        part.amount = f[2 + p * 4];
        part.rateKind = static_cast<RateKind>((pick >> (3 + p)) & 1);
        part.annualRate = f[3 + p * 4];
        part.lpr = f[3 + p * 4];
        part.basisPoints = f[4 + p * 4];
        part.term = f[5 + p * 4];
        part.termUnit = static_cast<TermUnit>((pick >> 5) & 1);
    }
    if (pick & 0x80) form.prepayments.push_back({f[10], f[11], PrepayMode::ShortenTerm, kCommercial});
    const Evaluation ev = Evaluate(form);
    for (const auto& method : ev.cells)
        for (const std::string& cell : method) fuzz::ExpectNoInfNan(cell);
    fuzz::ExpectNoInfNan(ev.summary);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0:
            Numpane(rest);
            break;
        case 1:
            Ledgpane(rest);
            break;
        case 2:
            Loanpane(rest);
            break;
    }
    return 0;
}
