#pragma once

#include <QString>

#include <memory>

namespace larkspan::test {

// A master record of one product: its three key codes and a name made from its product code.
template <typename Record>
std::shared_ptr<Record> Product(const QString& tori, const QString& shi, const QString& shn)
{
    auto record = std::make_shared<Record>();
    record->SetToriCD(tori);
    record->SetShiCD(shi);
    record->SetShnCD(shn);
    record->SetShnMei(QStringLiteral("商品") + shn);
    return record;
}

} // namespace larkspan::test
