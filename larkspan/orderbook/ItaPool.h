#pragma once

#include "larkspan/orderbook/Ita.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace larkspan {

class ItaData;

// The store of one order book: the last snapshot handed over and the record the ladder paints. The copy
// into the record runs at paint time, not on arrival, and stamps every value that changed with the time
// the snapshot arrived (or, the first time after the ladder was released from its fixed mode, with the
// time of the copy), so that the ladder can show fresh changes in red.
class ItaPool {
public:
    using Clock = std::function<int64_t()>;
    static constexpr int16_t Follow = 1;
    static constexpr int16_t Fixed = 2;

    explicit ItaPool(Clock clock = {});

    void Clear();
    void UpdateIta(std::shared_ptr<const ItaData> data);
    // Brings the record up to date with the last snapshot and returns it.
    const Ita& GetCurrentIta();
    void SetMode(int16_t mode) { mode_ = mode; }
    int16_t GetMode() const { return mode_; }
    // The width of the price-limit range, at once and without a stamp.
    void SetNehabaData(const QString& Nehaba) { ita_.Nehaba = Nehaba; }

private:
    void CopyIta(const ItaData& src);
    void CopyValue(QString& dest, ItaStamp& diff, const QString& value) const;
    void CopyValue(int32_t& dest, ItaStamp& diff, int32_t value) const;
    void CopyValueMaisu(ItaLevel& dest, int32_t value, bool sell, const QString& nedan, const ItaData& src,
                        bool marketChanged) const;
    void CopyFugou(const ItaData& src);

    Clock clock_;
    Ita ita_;
    std::shared_ptr<const ItaData> received_;
    ItaStamp stamp_ = NoStamp;
    int16_t mode_ = 0;
    int16_t previousMode_ = 0;
};

} // namespace larkspan
