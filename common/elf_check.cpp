#include "elf_check.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace tallora {
namespace {

// Field offsets of the ELF header and of one program header, per word size.
// Written out rather than taken from <elf.h>, which not every platform has.
constexpr std::size_t kIdentSize = 16;
constexpr unsigned char kClass32 = 1, kClass64 = 2;
constexpr unsigned char kDataLittle = 1, kDataBig = 2;
constexpr std::uint16_t kTypeShared = 3;  // ET_DYN
constexpr std::uint32_t kLoad = 1;        // PT_LOAD

struct Layout {
    std::size_t headerSize, phoff, phentsize, phnum, phdrSize;
    std::size_t pType, pOffset, pFilesz;
    bool wide;
};
constexpr Layout k64{64, 32, 54, 56, 56, 0, 8, 32, true};
constexpr Layout k32{52, 28, 42, 44, 32, 0, 4, 16, false};

constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? kClass64 : kClass32;
constexpr unsigned char kOwnData = std::endian::native == std::endian::little ? kDataLittle : kDataBig;

// The machine this program was built for (0: unknown, not checked).
constexpr std::uint16_t OwnMachine() {
#if defined(__x86_64__) || defined(_M_X64)
    return 62;  // EM_X86_64
#elif defined(__aarch64__) || defined(_M_ARM64)
    return 183;  // EM_AARCH64
#elif defined(__i386__) || defined(_M_IX86)
    return 3;  // EM_386
#elif defined(__arm__) || defined(_M_ARM)
    return 40;  // EM_ARM
#elif defined(__riscv)
    return 243;  // EM_RISCV
#else
    return 0;
#endif
}

// Reads an unsigned field of `size` bytes in the file's byte order (the
// program's own, checked before any field is read).
std::uint64_t Field(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (std::size_t i = size; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    } else {
        for (std::size_t i = 0; i < size; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

// Bytes of the start of a file that CheckElfImage needs: the header and the
// program header table (bounded, so a hostile count cannot make us read much).
constexpr std::size_t kMaxHead = 64 * 1024;

// C stdio rather than a file stream: the first stream of a process sets up
// the C++ library's locale (half a MiB of it touched), and this runs before
// every library the program loads, at start too.
std::FILE* OpenToRead(const std::filesystem::path& p) {
#if defined(_WIN32)
    return _wfopen(p.c_str(), L"rb");
#else
    return std::fopen(p.c_str(), "rb");
#endif
}

}  // namespace

ElfVerdict CheckElfImage(std::string_view head, std::uint64_t fileSize) {
    if (head.size() < kIdentSize || std::memcmp(head.data(),
                                                "\x7f"
                                                "ELF",
                                                4) != 0)
        return ElfVerdict::NotElf;
    const auto cls = static_cast<unsigned char>(head[4]);
    const auto data = static_cast<unsigned char>(head[5]);
    if (cls != kClass32 && cls != kClass64) return ElfVerdict::BadHeaders;
    if (cls != kOwnClass || data != kOwnData) return ElfVerdict::WrongKind;
    const Layout& l = cls == kClass64 ? k64 : k32;
    if (head.size() < l.headerSize || fileSize < l.headerSize) return ElfVerdict::NotElf;
    const std::size_t word = l.wide ? 8 : 4;

    if (Field(head, 16, 2) != kTypeShared) return ElfVerdict::WrongKind;
    if (OwnMachine() != 0 && Field(head, 18, 2) != OwnMachine()) return ElfVerdict::WrongKind;

    const std::uint64_t phoff = Field(head, l.phoff, word);
    const std::uint64_t phentsize = Field(head, l.phentsize, 2);
    const std::uint64_t phnum = Field(head, l.phnum, 2);
    // A library without program headers has nothing to load; 0xffff means
    // the count lives elsewhere, which no library of ours needs.
    if (phnum == 0 || phnum == 0xffff || phentsize != l.phdrSize) return ElfVerdict::BadHeaders;
    const std::uint64_t tableSize = phnum * phentsize;  // at most 0xfffe * 56: no overflow
    if (phoff > fileSize || tableSize > fileSize - phoff) return ElfVerdict::SegmentOutside;
    if (phoff > head.size() || tableSize > head.size() - phoff) return ElfVerdict::BadHeaders;

    bool anyLoad = false;
    for (std::uint64_t i = 0; i < phnum; ++i) {
        const std::size_t at = static_cast<std::size_t>(phoff + i * phentsize);
        const std::uint64_t offset = Field(head, at + l.pOffset, word);
        const std::uint64_t filesz = Field(head, at + l.pFilesz, word);
        if (Field(head, at + l.pType, 4) == kLoad) anyLoad = true;
        // Every segment's bytes, loadable or not (the dynamic table, notes),
        // must be in the file: the loader reads them all through the mapping.
        if (filesz == 0) continue;
        if (offset > fileSize || filesz > fileSize - offset) return ElfVerdict::SegmentOutside;
    }
    return anyLoad ? ElfVerdict::Ok : ElfVerdict::BadHeaders;
}

ElfVerdict CheckElfFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (!std::filesystem::is_regular_file(p, ec) || ec) return ElfVerdict::Unreadable;
    const std::uintmax_t size = std::filesystem::file_size(p, ec);
    if (ec) return ElfVerdict::Unreadable;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(OpenToRead(p), &std::fclose);
    if (!in) return ElfVerdict::Unreadable;
    std::vector<char> head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMaxHead)));
    if (std::fread(head.data(), 1, head.size(), in.get()) != head.size()) return ElfVerdict::Unreadable;
    return CheckElfImage(std::string_view(head.data(), head.size()), size);
}

bool IsLoadableLibraryFile(const std::string& path) {
#if defined(__ELF__)
    return CheckElfFile(path) == ElfVerdict::Ok;
#else
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
#endif
}

}  // namespace tallora
