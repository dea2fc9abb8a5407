// The fixture of the tests of what a page keeps: the page built by its
// factory in a window of its own, with a settings file of the test's own.
// restart() closes that window and builds a new one, which is a restart of
// the program as far as the page can tell. Messages and sounds are recorded.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "common/qt/library_path.h"
#include "common/qt/settings.h"
#include "kit/page_fixture.h"
#include "recorders.h"

namespace tallora::testing {

// The folder of the figure files shipped with the program.
inline QString ShippedFigures() {
    return QDir(ThisProgram().resourceRoot).filePath(QStringLiteral("Res/Figures"));
}

template <class Page, PageFactory Make>
class RestartFixture : public ::testing::Test {
  protected:
    // A test that sets the clock sets it before this runs.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        SetSettingsFile(home.filePath(QStringLiteral("Tallora.ini")));
        restart();
    }
    void TearDown() override {
        shown_.reset();
        SetSettingsFile(QString());
    }

    // Closes the page's window and builds, starts and shows a new one.
    void restart() {
        shown_.reset();
        shown_ = std::make_unique<Shown>();
    }

    Page& page() const { return shown_->page; }
    QWidget* container() const { return shown_->container; }

    // The page's control of that objectName; a missing one fails the test by name.
    template <class W = QWidget>
    W* find(const QString& objectName) const {
        QWidget* holder = container();
        W* w = holder->findChild<W*>(objectName);
        EXPECT_NE(w, nullptr) << objectName.toStdString();
        return w;
    }
    // An element of a control array, such as Text_Car_Value(3).
    template <class W = QWidget>
    W* element(const char* array, int index) const {
        return find<W>(QStringLiteral("%1(%2)").arg(QString::fromUtf8(array)).arg(index));
    }

    // The user's choice of a list's entry with the keyboard.
    static void choose(QComboBox* list, int index) {
        list->setFocus(Qt::MouseFocusReason);
        while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
    }
    // The user's typing over a field's whole text, come to it with Tab.
    static void type(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    QTemporaryDir home;
    SoundRecorder sounds;
    MessageRecorder messages;

  private:
    // One run of the program: the window, the page's container, the page.
    struct Shown : PageWindow<Page, Make> {
        Shown() { EXPECT_TRUE(this->start()); }
    };
    std::unique_ptr<Shown> shown_;
};

}  // namespace tallora::testing
