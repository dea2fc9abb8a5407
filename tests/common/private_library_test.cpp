// Loading one of the program's own libraries: a copy of a real library of the
// build, whole, cut short or missing, in a folder of the test's own. Each
// failure is told by its kind and in the words the self-check prints.
#include "common/qt/private_library.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/qt/library_path.h"

using tallora::PrivateLibrary;

namespace {

using Fn = void (*)();

struct Case {
    const char* name;
    qint64 keepBytes;  // of the whole library; -1: all of it, 0: no file at all
    const char* symbol;
    bool loads;
    bool resolves;
    PrivateLibrary::Failure failure;
    const char* why;
};

const Case kCases[] = {
    {"Whole", -1, "tallora_audio_player", true, true, PrivateLibrary::Failure::None, ""},
    {"WholeWithoutTheExport", -1, "tallora_no_such_export", true, false, PrivateLibrary::Failure::NoExport,
     "缺少 / no tallora_no_such_export"},
    {"Missing", 0, "tallora_audio_player", false, false, PrivateLibrary::Failure::NotWhole,
     "不是完整的共享库 / not a whole shared library"},
#if defined(__ELF__)
    // An interrupted copy: the headers are whole, the segments are not.
    {"CutShort", 4096, "tallora_audio_player", false, false, PrivateLibrary::Failure::NotWhole,
     "不是完整的共享库 / not a whole shared library"},
#endif
};

class Loading : public ::testing::TestWithParam<Case> {};

TEST_P(Loading, LoadsOnlyAWholeLibraryAndTellsWhyNot) {
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(tallora::LibraryFileName(QStringLiteral("Sample")));
    if (c.keepBytes != 0) {
        QFile whole(QStringLiteral(SAMPLE_LIBRARY));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile copy(file);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(c.keepBytes < 0 ? whole.readAll() : whole.read(c.keepBytes));
    }

    PrivateLibrary library(QStringLiteral("Sample"));
    library.setFolder(dir.path());
    EXPECT_EQ(library.path(), QDir(dir.path()).absoluteFilePath(library.fileName()));
    EXPECT_EQ(library.load(), c.loads);
    if (c.loads) {
        EXPECT_EQ(library.resolve<Fn>(c.symbol) != nullptr, c.resolves);
    }
    EXPECT_EQ(library.failure(), c.failure);
    EXPECT_EQ(library.why(), QString::fromUtf8(c.why));
}

INSTANTIATE_TEST_SUITE_P(Cases, Loading, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
