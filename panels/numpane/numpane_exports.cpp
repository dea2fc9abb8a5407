// The exports of the panel library: Init draws the standard calculator into
// the host's container, UnInit removes it again. The calculator takes the
// keyboard when it is drawn, so the user can type on it at once.
#include "normal_panel.h"
#include "panels/kit/panel_slot.h"
#include "tallora_panel.h"

using Slot = tallora::panelkit::PanelSlot<tallora::numpane::NormalPanel, tallora::panelkit::Keyboard::Take>;

extern "C" TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL Init(intptr_t hostWindow) {
    return Slot::Init(hostWindow);
}

extern "C" TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL UnInit(void) { return Slot::UnInit(); }
