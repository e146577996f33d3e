#pragma once

#include "larkspan/messages/masters/GetAllMasterReply.h"

#include <QString>
#include <memory>

namespace larkspan {

// The product masters the sample server hands out, read once from a folder of fixture files.
class MasterFixtures {
public:
    // Reads every family's file of `folder`. False with Error() naming the file and line when a file cannot
    // be read or a line does not fit its record class; a family without a file has no products.
    bool Load(const QString& folder);
    const QString& Error() const noexcept { return error_; }

    // A new all-master reply over the loaded lists (records are shared, not copied).
    std::shared_ptr<GetAllMasterReply> AllMasters() const;
    // The loaded lists, FxStartTime and Hiduke, as one reply object.
    const GetAllMasterReply& All() const noexcept { return all_; }
    // The contract months an exchange product is offered in: those the price-board, order-book and chart
    // masters list for it, each once, earliest first; none for a product they do not list.
    QStringList ListedMonths(const QString& toriCD, const QString& shiCD, const QString& shnCD) const;

private:
    template <typename Record>
    bool LoadFamily(const QString& folder, QList<std::shared_ptr<Record>>& records);
    template <typename Record>
    std::shared_ptr<Record> ParseRecord(const QString& line, QString& reason) const;
    bool LoadDay(const QString& folder);

    GetAllMasterReply all_;
    QString error_;
};

} // namespace larkspan
