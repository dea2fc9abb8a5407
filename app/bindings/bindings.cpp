#include "bindings.h"

#include "app/form_main.h"
#include "pages/bank/bank_binding.h"
#include "pages/bearing/bearing_binding.h"
#include "pages/body/body_binding.h"
#include "pages/car/car_binding.h"
#include "pages/house/house_binding.h"
#include "pages/life/life_binding.h"
#include "pages/stock/stock_binding.h"

void BindEvents(Form_Main& w) {
    // Tab presses are taken in Form_Main::eventFilter (MouseDown of Picture_Tab
    // and Label_Tab, any button): SwitchPage with the element's index.
    QObject::connect(w.Timer_Update, &QTimer::timeout, &w, &Form_Main::Timer_Update_Timer);
    BindStock(*w.Stock);
    BindCar(*w.Car);
    BindBank(*w.Bank);
    BindHouse(*w.House);
    BindLife(*w.Life);
    BindBearing(*w.Bearing);
    BindBody(*w.Body);
}
