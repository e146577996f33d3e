/*
 * Formats a breaker record as text, one labelled line per field.
 */
#include "larkspan/circuitbreaker/CircuitBreaker.h"

namespace larkspan {

namespace {

// For example, Line("市場コード", "ShiCD", "01") gives (市場コード) ShiCD = "01" followed by CR LF.
QString Line(const char* label, const char* name, const QString& value)
{
    return u'(' + QString::fromUtf8(label) + QStringLiteral(") ") + QLatin1String(name) + QStringLiteral(" = \"")
           + value + QStringLiteral("\"\r\n");
}

} // namespace

// CurRow is not part of the text.
QString CircuitBreaker::ToString() const
{
    return Line("取引所コード", "ToriCD", ToriCD) + Line("市場コード", "ShiCD", ShiCD)
           + Line("商品コード", "ShnCD", ShnCD) + Line("ステータス", "Status", Status)
           + Line("最終更新時刻", "UpdateTime", UpdateTime) + Line("商品名", "ShnMei", ShnMei);
}

} // namespace larkspan
