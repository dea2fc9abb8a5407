// Event bindings of the Car page.
#include "car_binding.h"

#include "common/qt/events.h"
#include "pages/car/car_page.h"

void BindCar(CarPage& page) {
    using tallora::ValueField;
    tallora::OnListClick(page.Combo_Car_第三者责任险, &page, [&page] { page.Car_ThirdPartyChanged(); });
    tallora::OnListClick(page.Combo_Car_全车盗抢险, &page, [&page] { page.Car_TheftChanged(); });
    tallora::OnListClick(page.Combo_Car_玻璃单独破碎险, &page, [&page] { page.Car_GlassChanged(); });

    QObject::connect(page.Command_Car_WorkOut, &QPushButton::clicked, &page, &CarPage::Car_WorkOut);
    QObject::connect(page.Command_Car_Reset, &QPushButton::clicked, &page, &CarPage::Car_Reset);
    QObject::connect(page.Command_Car_Zero, &QPushButton::clicked, &page, &CarPage::Car_Zero);

    for (ValueField* field : page.fields_) {
        field->onKeyPress = [&page](int index, char16_t code) {
            int keyAscii = code;
            page.Car_KeyPress(index, keyAscii);
            return keyAscii != 0;
        };
        field->onKeyDown = [&page](int index, int keyCode) { page.Car_KeyDown(index, keyCode); };
        QObject::connect(field, &ValueField::gotFocus, &page,
                         [&page](int index) { tallora::SelectAllText(page.Text_Car_Value(index)); });
    }
}

tallora::OwnPage* MakeCarPage(const tallora::PageHost& host) {
    auto* page = new CarPage(host.container);
    BindCar(*page);
    return page;
}
