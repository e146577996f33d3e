#pragma once

#include <QString>

namespace larkspan {

// The display form "0000/00" of a contract month: a text of digits is read as a number and shown with at
// least six digits and a slash before the last two ("202503" gives "2025/03", "000000" gives "0000/00");
// any other text ("------", an empty month) is shown as it is.
class ContractMonthText {
public:
    static QString Long(const QString& gen);
};

} // namespace larkspan
