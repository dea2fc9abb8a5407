// The event bindings of the life page: the one place where its control events
// meet its page procedures.
#pragma once

class LifePage;

void BindLife(LifePage& page);
