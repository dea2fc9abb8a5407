// One field of the CSV files the panels export (the accounting tape, the
// mortgage plan). Plain C++, no Qt: the engines use it.
#pragma once

#include <string>

namespace tallora::panelkit {

// The field as it is, or in double quotes with each quote doubled when it
// holds a comma, a quote or a line break.
inline std::string CsvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace tallora::panelkit
