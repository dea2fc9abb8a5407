// Texts between the computation side (UTF-8 std::string) and the widgets.
#pragma once

#include <QString>
#include <string_view>

namespace tallora {

inline QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace tallora
