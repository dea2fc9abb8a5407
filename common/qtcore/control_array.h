// A control array: controls that share a name and are told apart by index, as
// in Text_Stock_Value(5). Indexes need not be contiguous.
#pragma once

#include <QString>
#include <map>
#include <stdexcept>

namespace tallora {

template <class W>
class ControlArray {
  public:
    explicit ControlArray(QString name = {}) : name_(std::move(name)) {}

    // Adds element i; gives it the objectName "Name(i)" so tests find it.
    W* add(int i, W* w) {
        w->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(i));
        items_[i] = w;
        return w;
    }
    W* operator()(int i) const {
        auto it = items_.find(i);
        if (it == items_.end()) throw std::out_of_range("no such control index");
        return it->second;
    }
    bool contains(int i) const { return items_.count(i) != 0; }
    const std::map<int, W*>& items() const { return items_; }
    const QString& name() const { return name_; }

  private:
    QString name_;
    std::map<int, W*> items_;
};

}  // namespace tallora
