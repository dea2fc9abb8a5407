// A seam: the one replaceable function of its type in a panel library, empty
// until a test puts a stand-in there (the real dialog is used while empty).
#pragma once

#include <utility>

namespace tallora::panelkit {

template <class Fn>
Fn& Seam() {
    static Fn fn;
    return fn;
}

// Puts fn in the seam; returns what was there.
template <class Fn>
Fn ReplaceSeam(Fn fn) {
    return std::exchange(Seam<Fn>(), std::move(fn));
}

}  // namespace tallora::panelkit
