// The check made before a library is handed to the loader, on a real shared
// library of the build and on damaged copies of it.
#include "common/elf_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using tallora::CheckElfFile;
using tallora::CheckElfImage;
using tallora::ElfVerdict;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string& Library() {
    static const std::string bytes = ReadAll(SAMPLE_LIBRARY);
    return bytes;
}

// A copy of the library with `size` bytes poked at `at`.
std::string Poked(std::size_t at, const char* bytes, std::size_t size) {
    std::string s = Library();
    std::memcpy(s.data() + at, bytes, size);
    return s;
}

std::uint64_t Little(const std::string& s, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = size; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Where the library's last segment ends (64-bit little-endian layout).
std::size_t SegmentsEnd() {
    const std::string& s = Library();
    const std::uint64_t phoff = Little(s, 32, 8), phnum = Little(s, 56, 2);
    std::uint64_t end = 0;
    for (std::uint64_t i = 0; i < phnum; ++i) {
        const std::size_t at = phoff + i * 56;
        end = std::max(end, Little(s, at + 8, 8) + Little(s, at + 32, 8));
    }
    return static_cast<std::size_t>(end);
}

struct ImageCase {
    const char* name;
    std::string image;
    ElfVerdict verdict;
};

std::string Random(std::size_t n) {
    std::string s(n, '\0');
    unsigned x = 12345;
    for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    return s;
}

std::string PrintName(const ::testing::TestParamInfo<ImageCase>& info) { return info.param.name; }

class ElfImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ElfImage, Verdict) {
    const ImageCase& c = GetParam();
    EXPECT_EQ(CheckElfImage(c.image, c.image.size()), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElfImage,
    ::testing::Values(ImageCase{"Whole", Library(), ElfVerdict::Ok},
                      // An interrupted copy: the headers are there, the segments are not.
                      ImageCase{"First4096Bytes", Library().substr(0, 4096), ElfVerdict::SegmentOutside},
                      ImageCase{"LastSegmentShortByOneByte", Library().substr(0, SegmentsEnd() - 1),
                                ElfVerdict::SegmentOutside},
                      // Section headers and symbols after the segments are never mapped.
                      ImageCase{"CutAfterTheSegments", Library().substr(0, SegmentsEnd()), ElfVerdict::Ok},
                      ImageCase{"HeaderOnly", Library().substr(0, 64), ElfVerdict::SegmentOutside},
                      ImageCase{"Empty", std::string(), ElfVerdict::NotElf},
                      ImageCase{"MagicOnly", Library().substr(0, 4), ElfVerdict::NotElf},
                      ImageCase{"RandomBytes", Random(8192), ElfVerdict::NotElf},
                      ImageCase{"Text", std::string("This file is not a library.\n"), ElfVerdict::NotElf},
                      ImageCase{"OtherWordSize", Poked(4, "\x01", 1), ElfVerdict::WrongKind},
                      ImageCase{"OtherByteOrder", Poked(5, "\x02", 1), ElfVerdict::WrongKind},
                      ImageCase{"UnknownClass", Poked(4, "\x07", 1), ElfVerdict::BadHeaders},
                      ImageCase{"AnExecutable", Poked(16, "\x02\x00", 2), ElfVerdict::WrongKind},
                      ImageCase{"OtherMachine", Poked(18, "\x28\x00", 2), ElfVerdict::WrongKind},
                      ImageCase{"NoProgramHeaders", Poked(56, "\x00\x00", 2), ElfVerdict::BadHeaders},
                      ImageCase{"OddProgramHeaderSize", Poked(54, "\x20\x00", 2), ElfVerdict::BadHeaders},
                      ImageCase{"TableBeyondTheFile", Poked(32, "\xff\xff\xff\xff\x00\x00\x00\x00", 8),
                                ElfVerdict::SegmentOutside},
                      ImageCase{"HugeTableOffset", Poked(32, "\xff\xff\xff\xff\xff\xff\xff\xff", 8),
                                ElfVerdict::SegmentOutside}),
    PrintName);

TEST(ElfFile, FilesOnDisk) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tallora-elf-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder.so");
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    EXPECT_EQ(CheckElfFile(SAMPLE_LIBRARY), ElfVerdict::Ok);
    EXPECT_EQ(CheckElfFile(write("cut.so", Library().substr(0, 4096))), ElfVerdict::SegmentOutside);
    EXPECT_EQ(CheckElfFile(write("empty.so", "")), ElfVerdict::NotElf);
    EXPECT_EQ(CheckElfFile((dir / "folder.so").string()), ElfVerdict::Unreadable);
    EXPECT_EQ(CheckElfFile((dir / "missing.so").string()), ElfVerdict::Unreadable);
    EXPECT_TRUE(tallora::IsLoadableLibraryFile(SAMPLE_LIBRARY));
    EXPECT_FALSE(tallora::IsLoadableLibraryFile((dir / "cut.so").string()));
    fs::remove_all(dir);
}

}  // namespace
