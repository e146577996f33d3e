#include "larkspan/scobook/ItaSCOPool.h"

#include "larkspan/messages/scobook/ItaSCOData.h"

namespace larkspan {

ItaSCOPool::ItaSCOPool(Clock clock) : LadderPool(std::move(clock))
{
    Clear();
}

void ItaSCOPool::Clear()
{
    record_ = ItaSCO{};
}

void ItaSCOPool::UpdateItaSCO(std::shared_ptr<const ItaSCOData> data)
{
    received_ = std::move(data);
    Arrived();
}

const ItaSCO& ItaSCOPool::GetCurrentItaSCO()
{
    Refresh([this] {
        if (received_)
            CopyItaSCO(*received_);
    });
    return record_;
}

// Sell quantities and prices, buy quantities and prices, the centre, the tick: each by the marking rule
// alone. The key fields are not copied.
void ItaSCOPool::CopyItaSCO(const ItaSCOData& src)
{
    const auto maisu = [this](ItaLevel& dest, int32_t value, const QString&) {
        CopyValue(dest.Maisu, dest.MaisuDiff, value);
    };
    CopySide(record_.U, src, true, maisu);
    CopySide(record_.K, src, false, maisu);
    CopyValue(record_.CenterNedan, record_.CenterNedanDiff, src.CenterNedan());
    CopyValue(record_.NedanTani, record_.NedanTaniDiff, src.NedanTani());
}

} // namespace larkspan
