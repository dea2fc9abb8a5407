// The event-binding table: the one place where control events meet page
// procedures. BindEvents binds the window's own controls (tabs, timers) and
// calls one Bind function per page, each in its own file beside this one.
#pragma once

class Form_Main;
class StockPage;
class CarPage;
class BankPage;
class HousePage;
class LifePage;
class BearingPage;
class BodyPage;

void BindEvents(Form_Main& w);

void BindStock(StockPage& page);
void BindCar(CarPage& page);
void BindBank(BankPage& page);
void BindHouse(HousePage& page);
void BindLife(LifePage& page);
void BindBearing(BearingPage& page);
void BindBody(BodyPage& page);
