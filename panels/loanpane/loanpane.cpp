// The exports of the panel library: Init draws the mortgage calculator into
// the host's container, UnInit removes it again.
#include "panels/kit/panel_slot.h"
#include "tallora_panel.h"
#include "ui/loan_panel.h"

using Slot = tallora::panelkit::PanelSlot<tallora::loan::LoanPanel>;

extern "C" TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL Init(intptr_t hostWindow) {
    return Slot::Init(hostWindow);
}

extern "C" TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL UnInit(void) { return Slot::UnInit(); }
