/*
 * Runs the price board of one product, with one column per month in the comma-separated Gens list
 * and one row per value. LoadData builds a fresh NedanPool holding an empty record for each listed
 * month, so the columns keep list order, and then subscribes each month with the parent. Pushes go
 * into the pool, and PaintSpread copies the pool into the grid with stamp colours and the volume
 * total. A change in column count calls ResizeSpread, which sizes the font from the area scaled to
 * seven design columns.
 */
#include "larkspan/boards/NedanWindow.h"

#include "larkspan/boards/BoardCell.h"
#include "larkspan/boards/NedanParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/grid/GridControl.h"

#include <array>

namespace larkspan {

namespace {

constexpr const char* kName = "NedanWindow";
// The label column plus six months; the grid never has fewer columns, and font sizing scales
// widths to this count.
constexpr int32_t kDesignCols = 7;

// One painted value row: its label for column 1, the store value it shows, and the base colour
// handed to SetTextValue.
struct ValueRow {
    const char16_t* label;
    NedanValue value;
    uint32_t color;
};
// Rows 2 to 15; row 15 shows the change with its sign.
constexpr std::array<ValueRow, 14> kValueRows{{
    {u"前日", NedanValue::Zenjitsu, BoardCell::Blue},
    {u"始値", NedanValue::Hajimari, BoardCell::Black},
    {u"朝始", NedanValue::HajimariAsa, BoardCell::Black},
    {u"高値", NedanValue::Taka, BoardCell::Black},
    {u"安値", NedanValue::Yasu, BoardCell::Black},
    {u"現在", NedanValue::Genzai, BoardCell::Blue},
    {u"売気", NedanValue::UriKehai, BoardCell::Black},
    {u"買気", NedanValue::KaiKehai, BoardCell::Black},
    {u"歩１", NedanValue::Ayumi1, BoardCell::Black},
    {u"歩２", NedanValue::Ayumi2, BoardCell::Black},
    {u"基準", NedanValue::Kijyun, BoardCell::Black},
    {u"帳入", NedanValue::Tyouire, BoardCell::Black},
    {u"出来", NedanValue::Deki, BoardCell::Blue},
    {u"前比", NedanValue::Zenjituhi, BoardCell::Blue},
}};

// The widths below which a font size still fits, for the sizes that have one; the others test the height.
constexpr std::array<std::pair<int32_t, int32_t>, 36> kWidthSteps{{
    {1, 2640},   {3, 3480},   {4, 4320},   {6, 5160},   {7, 6000},   {9, 6840},   {10, 8520},  {12, 9360},
    {13, 10200}, {15, 11040}, {16, 11880}, {18, 12720}, {19, 13560}, {21, 14400}, {22, 15240}, {24, 16920},
    {25, 17760}, {27, 18600}, {28, 19440}, {30, 20280}, {31, 21120}, {33, 21960}, {34, 23640}, {36, 24480},
    {37, 25320}, {39, 26160}, {40, 27000}, {42, 27840}, {43, 28680}, {45, 29520}, {46, 30360}, {48, 32040},
    {49, 32880}, {51, 33720}, {52, 34560}, {54, 35400},
}};

} // namespace

// A 9075 by 4950 twip window with a sixteen-row grid; only the fixed labels are written here, and
// PaintSpread fills the values.
NedanWindow::NedanWindow()
    : PriceBoardWindow(kName, QStringLiteral("ShowNedans"), 9075, 4950, kDesignCols, kTotalRow),
      pool_(std::make_unique<NedanPool>())
{
    sprNedan_->SetWidth(6600);
    sprNedan_->SetHeight(2895);
    for (size_t i = 0; i < kValueRows.size(); ++i)
        sprNedan_->SetText(1, static_cast<int32_t>(i) + 2, QString::fromUtf16(kValueRows[i].label));
    // The total's label spans columns 5 and 6, and PaintSpread writes the sum into column 7.
    sprNedan_->SetText(5, kTotalRow, QStringLiteral(" 出来高"));
    sprNedan_->SetText(6, kTotalRow, QStringLiteral("合計"));
    // Values right-aligned (their padding aligns them too), labels on the left.
    sprNedan_->SetCol(GridControl::All);
    sprNedan_->SetRow(GridControl::All);
    sprNedan_->SetTypeHAlign(GridControl::HAlign::Right);
    // Only column 1 is active from here on, so the left alignment overrides the right one just for
    // the labels.
    sprNedan_->SetCol(1);
    sprNedan_->SetTypeHAlign(GridControl::HAlign::Left);
}

NedanWindow::~NedanWindow() = default;

void NedanWindow::SetParent(NedanParent* parent, CommonShortCutKeyParent* keys)
{
    parent_ = parent;
    keys_ = keys;
}

// ---- Life ---------------------------------------------------------------------------------------------

void NedanWindow::LoadData()
{
    // The empty month records must exist before subscribing, so pushes update records already in
    // list order instead of adding them in arrival order.
    InitNedanResource();
    UpdateCaption();
    sprNedan_->SetReDraw(false);
    Subscribe(true);
}

void NedanWindow::UnloadData()
{
    // Unsubscribes before the pool is replaced, then drops the board from the parent using the
    // full month list.
    Subscribe(false);
    pool_ = std::make_unique<NedanPool>();
    if (parent_)
        parent_->RemoveNedanWindow(ToriCD, ShiCD, ShnCD, Gens);
}

void NedanWindow::DiscardData(TolerantBlock& block)
{
    // Each call runs in its own Try, so one failing month still lets the other unsubscriptions and
    // the removal run.
    if (!parent_)
        return;
    for (const QString& gen : Gens.split(u','))
        block.Try([&] { parent_->EndGetNedan(ToriCD, ShiCD, ShnCD, gen, *this); });
    block.Try([&] { parent_->RemoveNedanWindow(ToriCD, ShiCD, ShnCD, Gens); });
}

void NedanWindow::Subscribe(bool on)
{
    if (!parent_)
        return;
    for (const QString& gen : Gens.split(u',')) {
        if (on)
            parent_->GetNedan(ToriCD, ShiCD, ShnCD, gen, *this);
        else
            parent_->EndGetNedan(ToriCD, ShiCD, ShnCD, gen, *this);
    }
}

// ---- Data ---------------------------------------------------------------------------------------------

void NedanWindow::ShowNedanData(const std::shared_ptr<NedanData>& data)
{
    ShowNedanData(data, MessageKey(*data));
}

void NedanWindow::ShowNedanData(const std::shared_ptr<NedanData>& data, const MessageKey& key)
{
    StorePush(*pool_, *data, key, QString());
}

void NedanWindow::ShowNedanDataFromCache(const std::shared_ptr<NedanData>& data)
{
    EventBoundary::Run(kName, "NedanClient_ShowNedanDataFromCache", [&] { ShowNedanData(data); });
}

void NedanWindow::UpdateNedanData(const NedanData& data)
{
    pool_->UpdateNedan(data, QString());
}

void NedanWindow::RegetNedanData(const QString& NewGens)
{
    // Unsubscribing has to use the old Gens, so it comes before the assignment; the pool and grid
    // are rebuilt before the new months are subscribed.
    Subscribe(false);
    Gens = NewGens;
    InitNedanResource();
    PaintSpread();
    Subscribe(true);
}

void NedanWindow::InitNedanResource()
{
    pool_ = std::make_unique<NedanPool>();
    for (const QString& gen : Gens.split(u',')) {
        // Empty elements, such as the middle one of "A,,B", get no placeholder column.
        if (gen.isEmpty())
            continue;
        // With no stored text yet non-empty, this all-empty push creates the month's record
        // without any stamp.
        NedanData empty;
        empty.SetToriCD(ToriCD);
        empty.SetShiCD(ShiCD);
        empty.SetShnCD(ShnCD);
        empty.SetGen(gen);
        UpdateNedanData(empty);
    }
}

// ---- Painting -----------------------------------------------------------------------------------------

void NedanWindow::PaintSpread()
{
    const auto& records = pool_->GetCurrentNedan();
    sprNedan_->SetReDraw(false);
    // Column 1 holds labels, so n months need n+1 columns, with seven as the minimum: 3 months
    // give 7 columns (the last three blank), and 9 months give 10.
    const int32_t needed = records.Count() > 6 ? static_cast<int32_t>(records.Count()) + 1 : kDesignCols;
    const bool resized = sprNedan_->MaxCols() != needed;
    if (resized)
        sprNedan_->SetMaxCols(needed);
    // Columns past the last record are painted from this blank record, which clears what they
    // showed before.
    const Nedan none;
    for (int32_t col = 2; col <= needed; ++col) {
        const Nedan* found = pool_->GetNedan(col - 1);
        const Nedan& record = found ? *found : none;
        ActivateCell(col, kLabelRow);
        sprNedan_->SetText(BoardCell::MonthHeader(record.Gen));
        for (size_t i = 0; i < kValueRows.size(); ++i) {
            const ValueRow& row = kValueRows[i];
            QString text = record.Value(row.value);
            if (row.value == NedanValue::Zenjituhi)
                text = BoardCell::SignedChange(text);
            ActivateCell(col, static_cast<int32_t>(i) + 2);
            SetTextValue(Common::PadLeftBytes(text, 9, QStringLiteral(" ")), record.Stamp(row.value), row.color);
        }
    }
    sprNedan_->SetText(7, kTotalRow, BoardCell::CurrencyText(pool_->GetCurrentTotalDeki()));
    sprNedan_->SetReDraw(true);
    // Font size and widths depend on the column count, so they are recomputed only when it
    // changed.
    if (resized)
        ResizeSpread();
}

int32_t NedanWindow::FontSizeFor(int32_t w, int32_t h)
{
    // step walks kWidthSteps alongside n, because that table is sorted by size and skips some
    // sizes.
    size_t step = 0;
    for (int32_t n = 1; n <= 60; ++n) {
        // The height limit grows 225 twips per size, plus 225 more every third size: n=1 gives
        // 1365, and n=4 gives 1365+675+225=2265.
        const int32_t height = 1365 + 225 * (n - 1) + 225 * ((n - 1) / 3);
        bool fits = h < height;
        if (step < kWidthSteps.size() && kWidthSteps[step].first == n)
            fits = fits || w < kWidthSteps[step++].second;
        // The first size whose height or width limit exceeds the measure is returned. For w=5000
        // and h=3000, height fails at n=6 (2715), but w<5160 passes there, so the result is 6.
        if (fits)
            return n;
    }
    return 61;
}

void NedanWindow::ResizeSpread()
{
    int32_t W = 0, H = 0, bw = 0, bh = 0;
    SpreadArea(W, H, bw, bh);
    // The width is scaled to the seven design columns so that more months shrink the font: 9000
    // twips over 10 columns counts as 6300.
    const int32_t w = Round(static_cast<double>(W - bw) * kDesignCols / sprNedan_->MaxCols());
    const int32_t h = H - bh;
    ActivateCell(GridControl::All, GridControl::All);
    sprNedan_->SetFontSize(FontSizeFor(w, h));
    PlaceSpread(W, H, bw, 2, 8);
}

// ---- User actions -------------------------------------------------------------------------------------

// The month of a column is the one painted there, so an empty element of the month list never shifts a
// double click onto the neighbouring contract. A month the list does not hold opens nothing.
void NedanWindow::SpreadDblClick(int32_t col, int32_t row)
{
    // Neither the label column nor the total row belongs to a contract.
    if (!parent_ || col <= 1 || row >= kTotalRow)
        return;
    const Nedan* record = pool_->GetNedan(col - 1);
    // The month must still be in the current list, so a placeholder or stale record opens nothing.
    if (!record || record->Gen.isEmpty() || !Gens.split(u',').contains(record->Gen))
        return;
    // The header row opens the chart with the month's dashes turned to zeros; any value row opens
    // the order book with the month as stored.
    if (row == kLabelRow)
        parent_->AppendDailyChartWindow(ToriCD, ShiCD, ShnCD, GuiLogic::DashesToZeros(record->Gen));
    else
        parent_->AppendItaWindow(ToriCD, ShiCD, ShnCD, record->Gen);
}

void NedanWindow::LoadShnMasterWindow()
{
    if (parent_)
        parent_->LoadNedanShnMasterWindow();
}

} // namespace larkspan
