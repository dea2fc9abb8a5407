// Whether a panel's host container is the page in front. The host stacks its
// page containers on one another and brings a page to the front by raising
// it, so the container in front is the topmost shown sibling that overlaps
// it. Every panel asks this one question the same way: to build itself when
// its page is first shown, and to take keys only while the user sees it.
#pragma once

#include <QWidget>

namespace tallora::panelkit {

// True when no shown sibling widget overlapping host is stacked above it (or
// host has no parent). A sibling hidden on purpose doesn't count; before the
// window is first shown the stacking alone decides.
bool HostInFront(const QWidget* host);

}  // namespace tallora::panelkit
