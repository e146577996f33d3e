#pragma once

#include "larkspan/orderbook/Ita.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace larkspan {

class GridControl;
class UncontractList;

// One paint of a ladder book's price grid: twenty price rows around a centre price with the quotes of each
// price, the user's open orders beside them, the sums beyond the shown range, the quote state and the
// day's figures. The centre follows the server's proposal or stays where the user scrolled it. The plain
// and the SCO book differ in the options.
class LadderPainter {
public:
    static constexpr uint32_t Black = 0;
    static constexpr uint32_t Red = 255;
    static constexpr uint32_t White = 16777215;
    static constexpr uint32_t Yellow = 65535;
    static constexpr uint32_t Grey = 12632256;
    static constexpr int64_t FreshFor = 3000LL * 10000;

    struct Options {
        // Rows outside the price-limit range show no price and no quotes.
        bool nehabaBlanking = true;
        // The market quantities are added to every row's quotes.
        bool marketAdded = true;
        // The row of the current price is yellow.
        bool genzaiRow = true;
        // Rows 25 to 28 below the ladder carry the quote state and the day's figures.
        bool summaryRows = true;
        // A price without a level shows eight blanks rather than an empty quantity.
        bool blankWithoutLevel = false;
        // A price row also finds the open orders the host keyed without the leading zero (".5" for 0.5).
        bool leadingZeroLookup = false;
    };
    enum class Request { None, ScrollUp, ScrollDown, SkipUp, SkipDown, WheelUp, WheelDown };

    LadderPainter(GridControl& ladder, Options options);

    // Paints the record; mode 2 keeps the centre, any other follows the record's centre. showOwnOrders:
    // whether the open orders are shown beside the prices (the book and its owner are loaded).
    void PaintSpread(const Ita& ita, int16_t mode, const UncontractList& orders, bool showOwnOrders, int64_t now);
    // The same for a book without the plain book's extras (market quantities, limits, day figures).
    void PaintLadder(const LadderRecord& record, int16_t mode, const UncontractList& orders, bool showOwnOrders,
                     int64_t now);

    // A one-shot move for the next paint; it also forgets the current-price row.
    void SetRequest(Request request);
    void ResetCenter() { ViewCenterNedan = 0; }

    double ViewCenterNedan = 0;
    int32_t GenzaiRowNo = 0;
    // The bounds the last paint used for the sums beyond the range, as price texts.
    QString TopText;
    QString BottomText;

    // The tick of the last paint when it priced no row (not a positive number, or one whose steps do not give
    // twenty distinct prices); nothing when its rows were priced.
    const std::optional<QString>& UnusableTick() const { return unusableTick_; }

    void SetCenterNedan(int16_t mode, const Ita& ita) { SetCenterNedan(mode, ita, ita); }
    void SetCenterNedan(int16_t mode, const LadderRecord& record, const Ita& extras);

private:
    static constexpr int32_t kRows = 20;
    struct Limits {
        bool on = false;
        double upper = 0;
        double lower = 0;
    };
    struct Level {
        QString nedan;
        QString maisu;
        ItaStamp diff = NoStamp;
    };
    using Levels = std::array<Level, Ita::Levels>;

    void Paint(const LadderRecord& record, const Ita& extras, int16_t mode, const UncontractList& orders,
               bool showOwnOrders, int64_t now);
    void PaintSummaryRows(const Ita& ita, int64_t now);
    void SetDatas(const LadderRecord& record);
    static bool IsUsableTick(const QString& tick, double T, const std::array<QString, kRows>& prices);
    Limits LimitsOf(const Ita& extras) const;
    void ClearRow(int32_t row);
    void PaintRow(const Ita& extras, int32_t row, const QString& price, int64_t now);
    QString QuoteFor(const Levels& levels, const QString& nedan, bool takeEmpty, const QString& market,
                     ItaStamp marketDiff, ItaStamp& diff, int64_t now) const;
    void SetTextValue(const QString& text, ItaStamp diff, int64_t now);
    void SetTextValueNehaba(const QString& q, ItaStamp diff, const QString& nedan, const Ita& extras, int64_t now);
    void SetRowBackColors();
    // ranged: the paint showed prices, so that there is a range to sum beyond.
    void SetOutFrameMaisu(bool ranged, int64_t top, int64_t bottom);
    void SetOutFrameUncontractMaisu(bool ranged, const UncontractList& orders);
    void PrintMaisu(int32_t row, const UncontractList& orders, bool show);
    void SetOutsideValue(int32_t col, int32_t row, const QString& text, bool plain);
    double SkipTarget(bool up, const LadderRecord& record) const;

    GridControl& ladder_;
    Options options_;
    Request request_ = Request::None;
    Levels uDatas_;
    Levels kDatas_;
    std::optional<QString> unusableTick_;
};

} // namespace larkspan
