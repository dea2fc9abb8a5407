// What a page's computation hands back to its page: the texts to write into
// its fields, and at most one message about one field. Plain C++, no Qt, so
// every computation target can return it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallora {

// A message that names no field.
inline constexpr int kNoField = -1;

// The new text of one field, by the field's index on its page.
struct FieldText {
    int field;
    std::string text;
    friend bool operator==(const FieldText&, const FieldText&) = default;
};

struct Outcome {
    // Written into the fields in this order, before the message is shown:
    // a computation that fails halfway keeps what it wrote before the failure.
    std::vector<FieldText> results;
    // Shown to the user after the results are written; "" shows nothing.
    std::string message;
    // The field the message is about (the one to correct), or kNoField.
    int field = kNoField;
    // The computation ended early without a word (an overflow, say): what was
    // written before stays, nothing else happens.
    bool stopped = false;

    static Outcome Message(std::string_view text, int field = kNoField) {
        Outcome o;
        o.message = text;
        o.field = field;
        return o;
    }
    static Outcome Stopped() {
        Outcome o;
        o.stopped = true;
        return o;
    }
    // Ran to its end: no message, not stopped.
    bool done() const { return message.empty() && !stopped; }
    // The text written into a field, or nullptr when the outcome leaves it alone.
    const std::string* textOf(int index) const {
        for (const FieldText& r : results)
            if (r.field == index) return &r.text;
        return nullptr;
    }
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The fields whose texts differ between two arrays of field texts, in index
// order: how a computation that works on its page's texts in place reports
// what it wrote.
template <class Texts>
std::vector<FieldText> ChangedTexts(const Texts& before, const Texts& after) {
    std::vector<FieldText> changed;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back({static_cast<int>(i), after[i]});
    return changed;
}

}  // namespace tallora
