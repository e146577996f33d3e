/*
 * Maps each time slot to the newest record's index: Begin sets where filling resumes, each Add
 * writes the previous record up to the new time, and End carries the last one to the table's end.
 */
#include "larkspan/charts/common/SlotTable.h"

#include "larkspan/foundation/ValuePool.h"
#include "platform/core/NumberedError.h"

#include <algorithm>

namespace larkspan {

void SlotTable::Reset(int32_t bound)
{
    // A bound below −1 counts as −1 and gives an empty table.
    slots_.assign(size_t(std::max(bound, -1) + 1), 0);
    fill_ = 0;
    last_ = -1;
}

int32_t SlotTable::At(int32_t slot) const
{
    if (slot < 0 || slot >= Size())
        throw platform::NumberedError::IndexOutOfRange(QStringLiteral("SlotTable"));
    return slots_[size_t(slot)];
}

void SlotTable::BeginAfter(ValuePool& pool, int32_t (*timeOf)(const Value&))
{
    int32_t fill = 0;
    int32_t last = -1;
    if (pool.GetCurSize() > 0) {
        last = pool.GetLastGetPosition() - 1;
        if (last >= 0 && last < pool.GetCurSize())
            fill = timeOf(*pool.GetValue(last)) + 1;
    }
    Begin(last, fill);
}

void SlotTable::Begin(int32_t last, int32_t fromSlot)
{
    last_ = last;
    fill_ = fromSlot;
}

void SlotTable::Add(int32_t time, int32_t index)
{
    // After Begin(−1, 0), Add(3, 0) writes −1 into slots 0–2, Add(5, 1) writes 0 into slots 3–4,
    // and End writes 1 from slot 5 on.
    Write(fill_, time, last_);
    fill_ = time;
    last_ = index;
}

void SlotTable::End()
{
    Write(fill_, Size(), last_);
}

// Slots from (at least 0) up to but not including to.
void SlotTable::Write(int32_t from, int32_t to, int32_t index)
{
    from = std::max(from, 0);
    // A range reaching past the table raises before any slot changes; an empty or reversed range
    // writes nothing.
    if (to > Size() && from < to)
        throw platform::NumberedError::IndexOutOfRange(QStringLiteral("SlotTable"));
    for (int32_t slot = from; slot < to; ++slot)
        slots_[size_t(slot)] = index;
}

} // namespace larkspan
