#pragma once

#include <cstdint>
#include <vector>

namespace larkspan {

class Value;
class ValuePool;

// For each time slot of a chart's axis, the index of the newest record at or before it (−1 before the first).
// A push is filled in from where the last one ended: Begin with the record before the push (the pool's
// GetLastGetPosition − 1, −1 for none) and the slot after its time, Add each record as it goes into the
// pool, End to carry the newest to the last slot. Every write is checked against the table's size.
class SlotTable {
public:
    // bound + 1 slots, all 0: 9240 for the N-minute chart, 554400, 432000 or 132 for other kinds.
    void Reset(int32_t bound);
    int32_t Size() const { return int32_t(slots_.size()); }
    // The index at a slot; out of the table raises 9.
    int32_t At(int32_t slot) const;

    void Begin(int32_t last, int32_t fromSlot);
    // Begin after the pool's last record read: its position and the slot after its time, as timeOf gives it.
    void BeginAfter(ValuePool& pool, int32_t (*timeOf)(const Value&));
    void Add(int32_t time, int32_t index);
    void End();

private:
    void Write(int32_t from, int32_t to, int32_t index);

    std::vector<int32_t> slots_;
    int32_t fill_ = 0;
    int32_t last_ = -1;
};

} // namespace larkspan
