// Event bindings of the Car page.
#include "car_binding.h"

#include "common/qt/events.h"
#include "pages/car/car_page.h"
#include "pages/kit/value_fields.h"

void BindCar(CarPage& page) {
    tallora::OnListClick(page.Combo_Car_第三者责任险, &page, [&page] { page.Car_ThirdPartyChanged(); });
    tallora::OnListClick(page.Combo_Car_全车盗抢险, &page, [&page] { page.Car_TheftChanged(); });
    tallora::OnListClick(page.Combo_Car_玻璃单独破碎险, &page, [&page] { page.Car_GlassChanged(); });

    QObject::connect(page.Command_Car_WorkOut, &QPushButton::clicked, &page, &CarPage::Car_WorkOut);
    QObject::connect(page.Command_Car_Reset, &QPushButton::clicked, &page, &CarPage::Car_Reset);
    QObject::connect(page.Command_Car_Zero, &QPushButton::clicked, &page, &CarPage::Car_Zero);

    tallora::kit::BindValueFields(page.fields, &page, tallora::kit::SelectOn::Entry);
}

tallora::OwnPage* MakeCarPage(const tallora::PageHost& host) {
    auto* page = new CarPage(host.container);
    BindCar(*page);
    return page;
}
