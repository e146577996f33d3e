/*
 * Defines the base value store of a chart. Every setter and mutating operation changes nothing,
 * and every query returns empty, zero, null or false.
 */
#include "larkspan/foundation/ValuePool.h"

namespace larkspan {

// The destructor is defaulted out of line.
ValuePool::~ValuePool() = default;

void ValuePool::Clear() {}
void ValuePool::Union(Values&) {}
void ValuePool::CopyValue(Values&, int32_t, Values&, int32_t, int32_t) {}
// Always an empty list, whatever was appended.
ValuePool::Values ValuePool::ToArray() { return {}; }
void ValuePool::AppendValue(const std::shared_ptr<Value>&) {}
ValuePool::Values ValuePool::GetLastAppendValues() { return {}; }
// Null for any position.
std::shared_ptr<Value> ValuePool::GetValue(int32_t) { return nullptr; }
// Never asks for a refresh; RefreshNecesalyForce changes nothing either.
bool ValuePool::IsRefreshNecesaly() { return false; }
void ValuePool::RefreshNecesalyForce() {}
int32_t ValuePool::GetLastGetPosition() { return 0; }
void ValuePool::ClearLastGetPosition() {}
// The price and volume extremes are all zero, so a range built from them is empty.
int32_t ValuePool::GetMaxNedan() { return 0; }
int32_t ValuePool::GetMinNedan() { return 0; }
int32_t ValuePool::GetMaxDeki() { return 0; }
int32_t ValuePool::GetAdjustMaxNedan() { return 0; }
void ValuePool::SetAdjustMaxNedan(int32_t) {}
int32_t ValuePool::GetAdjustMinNedan() { return 0; }
void ValuePool::SetAdjustMinNedan(int32_t) {}
QList<int32_t> ValuePool::GetOwarine() { return {}; }
void ValuePool::SetOwarine(const QList<int32_t>&) {}
void ValuePool::AdjustNedanRange() {}
QString ValuePool::GetNedanKbn() { return {}; }
void ValuePool::SetNedanKbn(const QString&) {}
int32_t ValuePool::GetOffset() { return 0; }
void ValuePool::SetOffset(int32_t) {}
int32_t ValuePool::GetAllocSize() { return 0; }
void ValuePool::SetAllocSize(int32_t) {}
int32_t ValuePool::GetCurSize() { return 0; }
void ValuePool::SetCurSize(int32_t) {}

} // namespace larkspan
