#include "common/fieldrules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace tallora;

namespace {

struct FilterCase {
    char16_t code;
    const char16_t* text;
    bool passes;
};

const FilterCase kFilterCases[] = {
    {u'0', u"", true},      {u'9', u"12", true},   {8, u"", true},     {u'.', u"12", true},
    {u'.', u"12.5", false}, {u'.', u"0.3", false}, {u'a', u"", false}, {u' ', u"", false},
    {u'-', u"", false},     {22, u"", false},      {13, u"", false},   {u'，', u"", false},
    {u'５', u"", false},    {u'e', u"1", false},
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};
TEST_P(FilterTest, Decision) {
    EXPECT_EQ(KeyFilterPasses(GetParam().code, GetParam().text), GetParam().passes)
        << "code " << int(GetParam().code);
}
INSTANTIATE_TEST_SUITE_P(KeyFilter, FilterTest, ::testing::ValuesIn(kFilterCases));

TEST(SoundFiles, KeysAndWords) {
    EXPECT_EQ(KeySoundFile('7'), "Res/Sound/7.wav");
    EXPECT_EQ(KeySoundFile('0'), "Res/Sound/0.wav");
    EXPECT_EQ(KeySoundFile('.'), "Res/Sound/点.wav");
    EXPECT_EQ(KeySoundFile(8), "Res/Sound/退位.wav");
    EXPECT_EQ(KeySoundFile(22), "");
    EXPECT_EQ(KeySoundFile('/'), "");
    EXPECT_EQ(ActionSoundFile("归零"), "Res/Sound/归零.wav");
    EXPECT_EQ(ActionSoundFile("清除"), "Res/Sound/清除.wav");
    EXPECT_EQ(ActionSoundFile("计算"), "");
    EXPECT_EQ(ActionSoundFile("归零 "), "");
    EXPECT_EQ(ActionSoundFile(""), "");
}

TEST(SoundFiles, ShortPathIsEmptyForMissingFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "tallora_shortpath_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "点.wav";
    { std::ofstream(file) << "x"; }
    const std::string utf8 = reinterpret_cast<const char*>(file.u8string().c_str());
    EXPECT_EQ(GetShortPath(utf8), utf8);
    EXPECT_EQ(GetShortPath(utf8 + ".missing"), "");
    EXPECT_EQ(GetShortPath(""), "");
    EXPECT_EQ(GetShortPath(reinterpret_cast<const char*>(dir.u8string().c_str())), "");  // a folder
    std::filesystem::remove_all(dir);
}

}  // namespace
