// Whether a file is a whole shared library for this machine, checked before
// the loader maps it. The loader maps a library's segments straight from the
// file, so a library cut short (an interrupted copy) makes the first touch of
// a missing page kill the program with SIGBUS instead of failing the load.
// Standard library only: the checks read the file's own headers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tallora {

enum class ElfVerdict {
    Ok,              // an ELF shared object for this machine, every segment inside the file
    Unreadable,      // missing, a folder, or cannot be read
    NotElf,          // no ELF magic, or shorter than an ELF header
    WrongKind,       // another word size, byte order, machine, or not a shared object
    BadHeaders,      // header sizes or counts that make no sense
    SegmentOutside,  // a program header table or segment reaches past the end of the file
};

// The verdict on a file's first bytes: `head` holds the start of the file (at
// least the ELF header and the program header table to be checked fully),
// `fileSize` the whole file's size. A table that lies beyond `head` but inside
// the file is BadHeaders only if it cannot be read; callers pass enough bytes.
ElfVerdict CheckElfImage(std::string_view head, std::uint64_t fileSize);

// Reads the file's headers and checks them as above.
ElfVerdict CheckElfFile(const std::string& path);

// True when a library file may be handed to the system loader: on ELF
// platforms CheckElfFile says Ok; elsewhere only that the file exists (the
// loader there reports a damaged file as a failed load).
bool IsLoadableLibraryFile(const std::string& path);

}  // namespace tallora
