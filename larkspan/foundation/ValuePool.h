#pragma once

#include "larkspan/foundation/Value.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace larkspan {

// The value store of a chart: its points in append order, the last-get position from which drawing goes
// on, the extremes of the held data (after Clear 0, 10000000 and 0), the drawn price range (after Clear 0
// and 10000000), a refresh flag, the previous closes, the price class and an offset. Each chart kind
// implements it; the store's own operations do nothing and answer 0, false, "" or an empty array.
class ValuePool {
public:
    using Values = QList<std::shared_ptr<Value>>;

    static constexpr int32_t NoMinNedan = 10000000;  // lowest price and lower bound while there is none

    virtual ~ValuePool();

    virtual void Clear();
    // Appends every element of Target, growing the allocation as needed.
    virtual void Union(Values& Target);
    // Copies Length elements of Src from SrcPos into Dest from DestPos.
    virtual void CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length);
    virtual Values ToArray();
    // Stores one point; a new extreme replaces the old one and sets the refresh flag.
    virtual void AppendValue(const std::shared_ptr<Value>& objValue);
    // The points from the last-get position to the end; the position then moves to the end.
    virtual Values GetLastAppendValues();
    virtual std::shared_ptr<Value> GetValue(int32_t Index);
    // True once per change of an extreme or a bound (or a forced refresh); clears the flag.
    virtual bool IsRefreshNecesaly();
    virtual void RefreshNecesalyForce();
    virtual int32_t GetLastGetPosition();
    virtual void ClearLastGetPosition();
    virtual int32_t GetMaxNedan();
    virtual int32_t GetMinNedan();
    virtual int32_t GetMaxDeki();
    virtual int32_t GetAdjustMaxNedan();
    virtual void SetAdjustMaxNedan(int32_t Nedan);
    virtual int32_t GetAdjustMinNedan();
    virtual void SetAdjustMinNedan(int32_t Nedan);
    virtual QList<int32_t> GetOwarine();
    virtual void SetOwarine(const QList<int32_t>& NewOwarine);
    // Widens the drawn range to the extremes plus the price class's margin; it never narrows until Clear.
    virtual void AdjustNedanRange();
    virtual QString GetNedanKbn();
    virtual void SetNedanKbn(const QString& NewNedanKbn);
    virtual int32_t GetOffset();
    virtual void SetOffset(int32_t NewOffset);
    virtual int32_t GetAllocSize();
    virtual void SetAllocSize(int32_t NewAllocSize);
    virtual int32_t GetCurSize();
    virtual void SetCurSize(int32_t NewCurSize);
};

} // namespace larkspan
