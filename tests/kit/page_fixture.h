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

// One own page made by its factory in a page-sized container of a window of
// its own, as the window makes it; start() runs its start-up step and shows
// the window, active.
template <class Page, PageFactory Make>
struct PageWindow {
    PageWindow() : page(Build()) {}

    // True once the window is active.
    bool start() {
        page.Init();
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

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

template <class Page, PageFactory Make>
class PageFixture : public ::testing::Test {
  protected:
    // A test that sets the clock sets it before this runs.
    void SetUp() override { ASSERT_TRUE(built_.start()); }

    // The page's control of that objectName; a missing one fails the test by name.
    template <class W = QWidget>
    W* find(const QString& objectName) const {
        W* w = container->findChild<W*>(objectName);
        EXPECT_NE(w, nullptr) << objectName.toStdString();
        return w;
    }

    MessageRecorder messages;
    SoundRecorder sounds;

  private:
    PageWindow<Page, Make> built_;

  protected:
    QWidget& window = built_.window;
    QWidget* container = built_.container;
    Page& page = built_.page;
};

}  // namespace tallora::testing
