// Event bindings of the House page.
#include "house_binding.h"

#include "pages/house/house_page.h"

void BindHouse(HousePage& page) {
    using tallora::ValueField;
    QObject::connect(page.Command_House_WorkOut, &QPushButton::clicked, &page, &HousePage::House_WorkOut);
    QObject::connect(page.Command_House_Reset, &QPushButton::clicked, &page, &HousePage::House_Reset);
    QObject::connect(page.Command_House_Zero, &QPushButton::clicked, &page, &HousePage::House_Zero);

    for (ValueField* field : page.fields_) {
        field->onKeyPress = [&page](int index, char16_t code) {
            int keyAscii = code;
            page.House_KeyPress(index, keyAscii);
            return keyAscii != 0;
        };
        field->onKeyDown = [&page](int index, int keyCode) { page.House_KeyDown(index, keyCode); };
        // The home fields select their text on Click, not on entering.
        QObject::connect(field, &ValueField::clicked, &page,
                         [&page](int index) { tallora::SelectAllText(page.Text_House_Value(index)); });
    }
}

tallora::OwnPage* MakeHousePage(const tallora::PageHost& host) {
    auto* page = new HousePage(host.container);
    BindHouse(*page);
    return page;
}
