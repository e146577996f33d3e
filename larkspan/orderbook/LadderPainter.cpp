/*
 * Paints one ladder grid from a book record. SetRequest stores a scroll, wheel or skip request,
 * and the next Paint consumes it in SetCenterNedan to move ViewCenterNedan. Paint then formats one
 * price per ladder row from that centre and the tick, and checks that the prices are usable. It
 * fills or clears each row's sell and buy quotes, finds the current-price row, restripes the rows,
 * writes the range texts TopText and BottomText, sums the quotes and own orders beyond that range
 * into rows 3 and 24, and writes own orders into columns 1 and 5. PaintSpread uses the full Ita as
 * its own extras, while PaintLadder uses an empty Ita, so it gets no limits, market quantities or
 * current price.
 */
#include "larkspan/orderbook/LadderPainter.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/orderbook/LadderNumber.h"
#include "larkspan/orderbook/UncontractList.h"

namespace larkspan {

namespace {

// The first priced row; rows 3 and 24 hold the sums beyond the shown range, and rows 25 to 28 hold
// the summary.
constexpr int32_t kFirstRow = 4;
constexpr uint32_t kSellBack = 187u << 16;   // RGB(0, 0, 187)
constexpr uint32_t kBuyBack = 187u;          // RGB(187, 0, 0)

// Seven bytes right-aligned and one blank after.
QString Padded(const QString& text)
{
    return Common::PadRightBytes(Common::PadLeftBytes(text, 7, QStringLiteral(" ")), 8, QStringLiteral(" "));
}

// A stamp is fresh up to and including FreshFor after it; NoStamp is never fresh.
bool Fresh(ItaStamp diff, int64_t now)
{
    return diff != NoStamp && now - diff <= LadderPainter::FreshFor;
}

} // namespace

LadderPainter::LadderPainter(GridControl& ladder, Options options) : ladder_(ladder), options_(options) {}

void LadderPainter::SetRequest(Request request)
{
    request_ = request;
    // Clears the current-price row so it stays unmarked until the next paint finds it again.
    GenzaiRowNo = 0;
}

void LadderPainter::PaintSpread(const Ita& ita, int16_t mode, const UncontractList& orders, bool showOwnOrders,
                                int64_t now)
{
    Paint(ita, ita, mode, orders, showOwnOrders, now);
}

void LadderPainter::PaintLadder(const LadderRecord& record, int16_t mode, const UncontractList& orders,
                                bool showOwnOrders, int64_t now)
{
    // No extras: no market quantities, no limits, no current price.
    static const Ita kNoExtras;
    // A default Ita gives LimitsOf no limit, adds a market quantity of 0 to each quote, and its
    // empty Genzai marks no row.
    Paint(record, kNoExtras, mode, orders, showOwnOrders, now);
}

void LadderPainter::Paint(const LadderRecord& record, const Ita& extras, int16_t mode, const UncontractList& orders,
                          bool showOwnOrders, int64_t now)
{
    // Redraw stays off for the many cell writes below and is turned back on at the end.
    ladder_.SetReDraw(false);
    SetDatas(record);
    // The centre must be settled before the prices are derived: with a centre of 100 and a tick of
    // 0.5, index 0 is 105, index 10 is 100 and index 19 is 95.5.
    SetCenterNedan(mode, record, extras);
    const double T = LadderNumber::OrZero(record.NedanTani);
    std::array<QString, kRows> prices;
    for (int32_t i = 0; i < kRows; ++i)
        prices[size_t(i)] = LadderNumber::FormatNedanByTani(ViewCenterNedan + (10 - i) * T, record.NedanTani);
    const bool usable = IsUsableTick(record.NedanTani, T, prices);
    // Keeps the rejected tick text; it is cleared on the next paint with a usable tick.
    unusableTick_ = usable ? std::nullopt : std::optional<QString>(record.NedanTani);
    const Limits limits = LimitsOf(extras);
    // Found anew by every paint: the current price off the ladder leaves no row yellow.
    GenzaiRowNo = 0;
    for (int32_t i = 0; i < kRows; ++i) {
        const int32_t row = kFirstRow + i;
        const double price = ViewCenterNedan + (10 - i) * T;
        // A row is cleared when the tick is unusable or its price lies outside the limit range.
        if (!usable || (limits.on && (price > limits.upper || price < limits.lower)))
            ClearRow(row);
        else
            PaintRow(extras, row, prices[size_t(i)], now);
    }
    if (!options_.genzaiRow)
        GenzaiRowNo = 0;
    if (options_.summaryRows)
        PaintSummaryRows(extras, now);

    SetRowBackColors();
    if (usable) {
        // These match the prices of the first and last rows, clamped to the limits when those are
        // set.
        double top = ViewCenterNedan + 10 * T;
        double bottom = ViewCenterNedan - 9 * T;
        if (limits.on) {
            top = std::min(top, limits.upper);
            bottom = std::max(bottom, limits.lower);
        }
        TopText = LadderNumber::FormatNedanByTani(top, record.NedanTani);
        BottomText = LadderNumber::FormatNedanByTani(bottom, record.NedanTani);
    } else {
        // No shown range, so nothing lies beyond it: the sums stay plain and rows 3 and 24 cancel nothing.
        TopText.clear();
        BottomText.clear();
    }
    // The texts are compared as integer currency values; empty texts give 0, but then ranged is
    // false and nothing is summed.
    SetOutFrameMaisu(usable, Common::ToCurrencyOrZero(TopText), Common::ToCurrencyOrZero(BottomText));
    for (int32_t row = kFirstRow; row < kFirstRow + kRows; ++row)
        PrintMaisu(row, orders, showOwnOrders);
    SetOutFrameUncontractMaisu(usable, orders);
    ladder_.SetReDraw(true);
}

// The empty tick of a book without data keeps every row at the centre ("0" before the first snapshot);
// any other tick must be a positive number whose steps give twenty distinct prices, or no row is priced.
bool LadderPainter::IsUsableTick(const QString& tick, double T, const std::array<QString, kRows>& prices)
{
    // An empty tick parses as T = 0, so every row gets the centre's price; this is accepted.
    if (tick.trimmed().isEmpty())
        return true;
    if (!(T > 0))
        return false;
    // After formatting, each row's price must be strictly below the one above it. Steps that
    // format to the same text, or a text that does not parse, reject the tick.
    for (size_t i = 0; i + 1 < prices.size(); ++i) {
        const auto higher = LadderNumber::Parse(prices[i]);
        const auto lower = LadderNumber::Parse(prices[i + 1]);
        if (!higher || !lower || !(*higher > *lower))
            return false;
    }
    return true;
}

// The price-limit range; a width or a base price that is empty, not a number or 0 sets no limit.
LadderPainter::Limits LadderPainter::LimitsOf(const Ita& extras) const
{
    const double N = LadderNumber::OrZero(extras.Nehaba);
    const double K = LadderNumber::OrZero(extras.Kijunne);
    // Example: Kijunne 1000 and Nehaba 200 give an upper bound of 1200 and a lower bound of 800.
    return {options_.nehabaBlanking && N != 0.0 && K != 0.0, K + N, K - N};
}

void LadderPainter::ClearRow(int32_t row)
{
    ladder_.SetText(3, row, {});
    ladder_.SetText(2, row, {});
    ladder_.SetText(4, row, {});
}

void LadderPainter::PaintSummaryRows(const Ita& ita, int64_t now)
{
    // SetText with no cell argument writes to the cell chosen by SetCol and SetRow. Row 25 gets
    // Fugou in red, and rows 26 to 28 get labels spanning columns 1 and 2, with values in column
    // 3.
    ladder_.SetCol(1);
    ladder_.SetRow(25);
    ladder_.SetForeColor(Red);
    ladder_.SetText(ita.Fugou);
    static const QString kLabels[] = {QStringLiteral("前日引値"), QStringLiteral("前日比"), QStringLiteral("出来高")};
    for (int32_t i = 0; i < 3; ++i) {
        ladder_.AddCellSpan(1, 26 + i, 2, 1);
        ladder_.SetText(1, 26 + i, kLabels[i]);
    }
    ladder_.SetCol(3);
    ladder_.SetRow(26);
    SetTextValue(Padded(ita.Zenjitsu), ita.ZenjitsuDiff, now);
    ladder_.SetRow(27);
    SetTextValue(Padded(ita.Zenjitsuhi), ita.ZenjitsuhiDiff, now);
    ladder_.SetRow(28);
    SetTextValue(Padded(QString::number(ita.Deki)), ita.DekiDiff, now);
}

void LadderPainter::PaintRow(const Ita& ita, int32_t row, const QString& price, int64_t now)
{
    ladder_.SetText(3, row, price);
    // The price is read back from the cell, so the level and Genzai lookups compare against the
    // text as the grid holds it.
    const QString nedan = ladder_.GetText(3, row);
    ItaStamp diff = NoStamp;
    // diff is overwritten by each QuoteFor call, so each side gets its own stamp.
    const QString sell = QuoteFor(uDatas_, nedan, false, ita.NariyukiUMaisu, ita.NariyukiUMaisuDiff, diff, now);
    ladder_.SetCol(2);
    ladder_.SetRow(row);
    SetTextValueNehaba(sell, diff, nedan, ita, now);
    const QString buy = QuoteFor(kDatas_, nedan, true, ita.NariyukiKMaisu, ita.NariyukiKMaisuDiff, diff, now);
    ladder_.SetCol(4);
    SetTextValueNehaba(buy, diff, nedan, ita, now);
    // The match is on exact text, so Genzai has to be in the same format as the row's price.
    if (!ita.Genzai.isEmpty() && ita.Genzai == nedan)
        GenzaiRowNo = row;
}

QString LadderPainter::QuoteFor(const Levels& levels, const QString& nedan, bool takeEmpty, const QString& market,
                                ItaStamp marketDiff, ItaStamp& diff, int64_t now) const
{
    double q = 0;
    bool found = false;
    diff = NoStamp;
    // Only the first level with the same price text counts. On the sell side a level with an empty
    // quantity still ends the search, but it leaves the quote not found.
    for (const Level& level : levels) {
        if (level.nedan != nedan)
            continue;
        if (takeEmpty || !level.maisu.isEmpty()) {
            q = LadderNumber::OrZero(level.maisu);
            diff = level.diff;
            found = true;
        }
        break;
    }
    // When blankWithoutLevel is set, a price with no level shows blank even if market quantities
    // exist.
    if (!found && options_.blankWithoutLevel)
        return {};
    if (options_.marketAdded) {
        const double m = LadderNumber::OrZero(market);
        // The market quantity is added to every row's quote: a level of 30 plus a market of 5
        // gives "35".
        q += m;
        // Only a change less than 3000 ms old colours another level's quantity.
        if (m > 0 && marketDiff != NoStamp && now - marketDiff < FreshFor)
            diff = marketDiff;
    }
    return LadderNumber::Shortest(q);
}

void LadderPainter::SetDatas(const LadderRecord& ita)
{
    for (size_t i = 0; i < Ita::Levels; ++i) {
        // Level prices are formatted with the record's tick so they compare equal to the cells'
        // texts.
        uDatas_[i] = {LadderNumber::FormatNedanText(ita.U[i].Nedan, ita.NedanTani), QString::number(ita.U[i].Maisu),
                      ita.U[i].MaisuDiff};
        kDatas_[i] = {LadderNumber::FormatNedanText(ita.K[i].Nedan, ita.NedanTani), QString::number(ita.K[i].Maisu),
                      ita.K[i].MaisuDiff};
    }
}

void LadderPainter::SetTextValue(const QString& text, ItaStamp diff, int64_t now)
{
    ladder_.SetForeColor(Fresh(diff, now) ? Red : Black);
    const auto value = LadderNumber::Parse(text);
    // A value that reads as zero shows as a single blank; a text that does not parse is written as
    // it is.
    ladder_.SetText(value && *value == 0.0 ? QStringLiteral(" ") : text);
}

void LadderPainter::SetTextValueNehaba(const QString& q, ItaStamp diff, const QString& nedan, const Ita& ita,
                                       int64_t now)
{
    const int64_t N = Common::ToCurrencyOrZero(ita.Nehaba);
    const int64_t K = Common::ToCurrencyOrZero(ita.Kijunne);
    const int64_t price = Common::ToCurrencyOrZero(nedan);
    // Only a non-zero quantity is blanked, when its price lies beyond Kijunne plus or minus
    // Nehaba, compared in integer currency units.
    const bool outside = options_.nehabaBlanking && N != 0 && K != 0 && LadderNumber::IsNonZero(q) &&
                         (price < K - N || price > K + N);
    SetTextValue(outside ? QString() : Padded(q), diff, now);
}

void LadderPainter::SetRowBackColors()
{
    uint32_t oddBack = 0, oddFore = 0, evenBack = 0, evenFore = 0;
    ladder_.GetOddEvenRowColor(&oddBack, &oddFore, &evenBack, &evenFore);
    auto paint = [&](int32_t row) {
        // The current-price row is skipped here and given its yellow background after the stripes
        // are applied.
        if (row == GenzaiRowNo)
            return;
        ladder_.SetCol(GridControl::All);
        ladder_.SetRow(row);
        ladder_.SetBackColor(row % 2 == 1 ? oddBack : evenBack);
    };
    for (int32_t row = 4; row <= 13; ++row)
        paint(row);
    for (int32_t row = 23; row >= 14; --row)
        paint(row);
    if (GenzaiRowNo != 0) {
        ladder_.SetCol(GridControl::All);
        ladder_.SetRow(GenzaiRowNo);
        ladder_.SetBackColor(Yellow);
    }
}

void LadderPainter::SetOutFrameMaisu(bool ranged, int64_t top, int64_t bottom)
{
    int64_t upperU = 0, lowerU = 0, upperK = 0, lowerK = 0;
    auto sum = [&](const Levels& levels, int64_t& upper, int64_t& lower) {
        // Without a range, all four totals stay 0, so rows 3 and 24 show the plain words.
        if (!ranged)
            return;
        for (const Level& level : levels) {
            if (level.nedan.isEmpty())
                continue;
            const int64_t price = Common::ToCurrencyOrZero(level.nedan);
            const int64_t q = int64_t(LadderNumber::OrZero(level.maisu));
            // Only prices strictly beyond the range are counted: with top 105, a sell level of 20
            // at 106 shows "売(20)" in cell (2, 3).
            if (price > top)
                upper += q;
            else if (price < bottom)
                lower += q;
        }
    };
    sum(uDatas_, upperU, lowerU);
    sum(kDatas_, upperK, lowerK);
    auto show = [&](int32_t col, int32_t row, const QString& word, int64_t total) {
        if (total != 0)
            SetOutsideValue(col, row, word + u'(' + QString::number(total) + u')', false);
        else
            SetOutsideValue(col, row, word, true);
    };
    show(2, 3, QStringLiteral("売"), upperU);
    show(4, 3, QStringLiteral("買"), upperK);
    show(2, 24, QStringLiteral("売"), lowerU);
    show(4, 24, QStringLiteral("買"), lowerK);
}

void LadderPainter::SetOutFrameUncontractMaisu(bool ranged, const UncontractList& orders)
{
    const UncontractList::OutRange sums =
        ranged ? orders.GetOutRengeUncontractIta(BottomText, TopText) : UncontractList::OutRange{};
    auto show = [&](int32_t col, int32_t row, const QString& total) {
        if (total != u"0")
            SetOutsideValue(col, row, u'(' + total + u')', false);
        else
            SetOutsideValue(col, row, QStringLiteral("未"), true);
    };
    show(1, 3, sums.UpperUriMai);
    show(5, 3, sums.UpperKaiMai);
    show(1, 24, sums.LowerUriMai);
    show(5, 24, sums.LowerKaiMai);
}

void LadderPainter::PrintMaisu(int32_t row, const UncontractList& orders, bool show)
{
    // When hidden, columns 1 and 5 keep whatever they held before.
    if (!show)
        return;
    QString uri, kai;
    const QString price = ladder_.GetText(3, row).trimmed();
    // leadingZeroLookup chooses which of the two own-order lookups matches the row's price.
    if (options_.leadingZeroLookup)
        orders.GetUncontractItaSCO(price, uri, kai);
    else
        orders.GetUncontractIta(price, uri, kai);
    if (LadderNumber::IsNonZero(uri))
        SetOutsideValue(1, row, uri, false);
    else
        ladder_.SetText(1, row, {});
    if (LadderNumber::IsNonZero(kai))
        SetOutsideValue(5, row, kai, false);
    else
        ladder_.SetText(5, row, {});
}

void LadderPainter::SetOutsideValue(int32_t col, int32_t row, const QString& text, bool plain)
{
    ladder_.SetCol(col);
    ladder_.SetRow(row);
    // A plain cell goes back to its row's stripe colours and normal weight. Otherwise the value is
    // shown bold and white on the sell colour in column 1, the buy colour in column 5, or black in
    // other columns.
    if (plain) {
        uint32_t oddBack = 0, oddFore = 0, evenBack = 0, evenFore = 0;
        ladder_.GetOddEvenRowColor(&oddBack, &oddFore, &evenBack, &evenFore);
        ladder_.SetBackColor(row % 2 == 1 ? oddBack : evenBack);
        ladder_.SetForeColor(row % 2 == 1 ? oddFore : evenFore);
        ladder_.SetFontBold(false);
    } else {
        ladder_.SetBackColor(col == 1 ? kSellBack : col == 5 ? kBuyBack : Black);
        ladder_.SetForeColor(White);
        ladder_.SetFontBold(true);
    }
    ladder_.SetText(text);
}

void LadderPainter::SetCenterNedan(int16_t mode, const LadderRecord& record, const Ita& extras)
{
    const LadderRecord& ita = record;
    const double T = LadderNumber::OrZero(ita.NedanTani);
    switch (request_) {
    case Request::ScrollUp:
    // Scroll and wheel requests move the centre by exactly one tick.
    case Request::WheelUp: ViewCenterNedan += T; break;
    case Request::ScrollDown:
    case Request::WheelDown: ViewCenterNedan -= T; break;
    case Request::SkipUp:
    case Request::SkipDown: {
        const bool market =
            LadderNumber::OrZero(extras.NariyukiUMaisu) > 0 || LadderNumber::OrZero(extras.NariyukiKMaisu) > 0;
        const bool up = request_ == Request::SkipUp;
        // With a market quantity on either side, a skip moves only one tick; otherwise it jumps to
        // a quoted price.
        if (market)
            ViewCenterNedan += up ? T : -T;
        else
            ViewCenterNedan = SkipTarget(up, ita);
        break;
    }
    case Request::None:
        // Mode 2 keeps the user's centre. Otherwise a non-zero record centre replaces it, and a
        // record centre of 0 is taken only while the view is still at 0.
        if (mode != 2) {
            const double center = LadderNumber::OrZero(ita.CenterNedan);
            if (ViewCenterNedan == 0.0 || center != 0.0)
                ViewCenterNedan = center;
        }
        break;
    }
    // The request is consumed here, so the next paint does not repeat the move.
    request_ = Request::None;
}

// The nearest quoted price above (or below) the centre; the centre itself when there is none.
double LadderPainter::SkipTarget(bool up, const LadderRecord& ita) const
{
    auto beyond = [&](const QString& text, double& out) {
        const auto price = LadderNumber::Parse(text);
        // Only prices strictly past the centre in the skip's direction qualify.
        if (text.isEmpty() || !price || (up ? *price <= ViewCenterNedan : *price >= ViewCenterNedan))
            return false;
        out = *price;
        return true;
    };
    double s = 0, b = 0;
    for (int n = 0; n < Ita::Levels; ++n) {
        const int i = up ? n : Ita::Levels - 1 - n;
        if (beyond(ita.U[i].Nedan, s))
            break;
    }
    for (int n = 0; n < Ita::Levels; ++n) {
        const int i = up ? Ita::Levels - 1 - n : n;
        if (beyond(ita.K[i].Nedan, b))
            break;
    }
    // A price of 0 counts as none found. Going up, the lower of the two candidates wins: with a
    // centre of 100, a sell at 102 and a buy at 101 give 101.
    if (s != 0 && (b == 0 || (up ? s <= b : s >= b)))
        return s;
    if (b != 0)
        return b;
    return ViewCenterNedan;
}

} // namespace larkspan
