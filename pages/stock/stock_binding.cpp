// Event bindings of the stock page: each control event forwards to one page procedure.
#include "stock_binding.h"

#include <QPushButton>

#include "common/qt/events.h"
#include "common/qt/value_field.h"
#include "pages/stock/stock_page.h"

void BindStock(StockPage& page) {
    StockPage* p = &page;
    tallora::OnListClick(page.Combo_计算项目, p, [p] { p->Stock_ModeChanged(); });
    tallora::OnListClick(page.Combo_交易对象, p, [p] { p->Stock_MarketChanged(); });
    QObject::connect(page.Command_Stock_WorkOut, &QPushButton::clicked, p, [p] { p->Stock_WorkOut(); });
    QObject::connect(page.Command_Stock_Reset, &QPushButton::clicked, p, [p] { p->Stock_Reset(); });
    QObject::connect(page.Command_Stock_Zero, &QPushButton::clicked, p, [p] { p->Stock_Zero(); });

    for (const auto& [index, edit] : page.Text_Stock_Value.items()) {
        auto* field = new tallora::ValueField(edit, index);
        field->onKeyPress = [p](int i, char16_t code) {
            int keyAscii = code;
            p->Stock_KeyPress(i, keyAscii);
            return keyAscii != 0;
        };
        field->onKeyDown = [p](int i, int keyCode) { p->Stock_KeyDown(i, keyCode); };
        QLineEdit* box = edit;
        QObject::connect(field, &tallora::ValueField::gotFocus, box, [box] { tallora::SelectAllText(box); });
    }
}

tallora::OwnPage* MakeStockPage(const tallora::PageHost& host) {
    auto* page = new StockPage(host.container);
    BindStock(*page);
    return page;
}
