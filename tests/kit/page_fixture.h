// The fixture of the page tests: one own page built as the window builds it.
// Its factory makes it in a page-sized container of a window; SetUp runs its
// start-up step and shows the window, active. Messages and sounds are recorded.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "pages/kit/own_page.h"
#include "recorders.h"

namespace tallora::testing {

template <class Page, PageFactory Make>
class PageFixture : public ::testing::Test {
  protected:
    PageFixture() : page(Build()) {}

    // A test that sets the clock sets it before this runs.
    void SetUp() override {
        page.Init();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The page's control of that objectName; a missing one fails the test by name.
    template <class W = QWidget>
    W* find(const QString& objectName) const {
        W* w = container->findChild<W*>(objectName);
        EXPECT_NE(w, nullptr) << objectName.toStdString();
        return w;
    }

    MessageRecorder messages;
    SoundRecorder sounds;
    QWidget window;
    QWidget* container = new QWidget(&window);
    Page& page;

  private:
    Page& Build() {
        window.resize(553, 483);
        container->setGeometry(0, 0, 553, 483);
        auto* built = dynamic_cast<Page*>(Make(PageHost{container}));
        if (built == nullptr) throw std::logic_error("the factory made no page of this type");
        return *built;
    }
};

}  // namespace tallora::testing
