// The window's own event bindings (timers); each page binds its own controls
// in the binding file beside it (pages/<page>/<page>_binding.cpp).
#pragma once

class Form_Main;

void BindEvents(Form_Main& w);
