#pragma once

#include <QString>

namespace larkspan {

// Texts of a contract month "YYYYMM" as the windows show it.
class ContractMonth {
public:
    // The last four digits as "YY/MM" (202503 gives "25/03"); the empty text for no month.
    static QString ShortText(const QString& gen);
};

} // namespace larkspan
