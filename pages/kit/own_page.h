// An own page as the window sees it: built and bound by its page's factory,
// inside the container the window gives it, and owned by that container.
#pragma once

class QWidget;

namespace tallora {

// What the window hands a page when it builds it.
struct PageHost {
    QWidget* container = nullptr;  // the page's widgets are built inside it
};

class OwnPage {
  public:
    virtual ~OwnPage() = default;
    // Runs once at window load, in the window's start-up order. Pages with
    // nothing to prepare keep the empty default.
    virtual void Init() {}
};

// Builds a page inside host.container and binds its control events.
using PageFactory = OwnPage* (*)(const PageHost& host);

}  // namespace tallora
