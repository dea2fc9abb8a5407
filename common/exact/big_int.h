// Boost's arbitrary-precision integers, without the start-up of the standard
// streams. Boost's cpp_int.hpp includes <iostream>, and with GCC's library
// every file that includes <iostream> runs the streams' initializer when its
// library loads: cin, cout and the classic locale get built, touching about
// half a MiB of the C++ library at every start of the program, for streams
// nothing here uses. The integers need only the stream declarations, which
// <istream> and <ostream> give without that initializer.
#pragma once

#include <istream>
#include <ostream>

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
#define TALLORA_SKIPPED_IOSTREAM
#endif
#include <boost/multiprecision/cpp_int.hpp>
#if defined(TALLORA_SKIPPED_IOSTREAM)
#undef _GLIBCXX_IOSTREAM  // a later #include <iostream> works as usual
#undef TALLORA_SKIPPED_IOSTREAM
#endif
