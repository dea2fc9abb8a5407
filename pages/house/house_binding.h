// The event bindings of the house page: the one place where its control events
// meet its page procedures.
#pragma once

class HousePage;

void BindHouse(HousePage& page);
