/*
 * Shows the live values of one FX product in a grid: labels in column 1, and each record from the
 * pool in its own column from column 2, rows 2 to 6. LoadData starts with a fresh pool and opens
 * one subscription through the parent. Pushes arrive through ShowFxNedanData and are stored in the
 * pool, and PaintSpread writes every current record into the grid. UnloadData and DiscardData end
 * the subscription and take the board out of the parent's registry. ResizeSpread picks font sizes
 * from the grid's measured area through FontSizesFor.
 */
#include "larkspan/boards/FxNedanWindow.h"

#include "larkspan/boards/BoardCell.h"
#include "larkspan/boards/FxNedanParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/grid/GridControl.h"

#include <QFont>
#include <QLabel>
#include <array>

namespace larkspan {

namespace {

// Names the board to its base class and tags the events run through EventBoundary.
constexpr const char* kName = "FxNedanWindow";

// One labelled value row: the grid row, its label in column 1, the record value painted there, and
// that value's colour.
struct ValueRow {
    int32_t row;
    const char16_t* label;
    NedanValue value;
    uint32_t color;
};
constexpr std::array<ValueRow, 5> kValueRows{{
    {2, u"前日", NedanValue::Zenjitsu, BoardCell::Blue},
    {3, u"高値", NedanValue::Taka, BoardCell::Black},
    {4, u"安値", NedanValue::Yasu, BoardCell::Black},
    {5, u"現在", NedanValue::Genzai, BoardCell::Blue},
    {6, u"前比", NedanValue::Zenjituhi, BoardCell::Blue},
}};

// Heights below which the smallest windows take fixed sizes, then the widths of the ladder's steps.
constexpr std::array<std::array<int32_t, 3>, 7> kSmallSteps{{
    {600, 1, 1}, {705, 2, 2}, {810, 3, 3}, {1020, 4, 3}, {1125, 5, 4}, {1230, 6, 5}, {1440, 7, 6},
}};
// Entry i is the width limit of ladder step i, whose large font size is 8 + i.
constexpr std::array<int32_t, 53> kStepWidths{
    1900, 2050, 2500, 2600, 2800, 3000, 3100, 3300, 3500, 3600,  3750,  4000,  4050,  4250,
    4450, 4600, 4950, 5200, 5300, 5450, 5700, 5800, 5950, 6150,  6200,  6400,  6900,  7000,
    7150, 7400, 7500, 7600, 7900, 8000, 8150, 8400, 8500, 8700,  8900,  9100,  9300,  9500,
    9600, 9800, 10000, 10100, 10300, 10500, 10700, 10900, 11200, 11350, 11500};

} // namespace

FxNedanWindow::FxNedanWindow()
    : PriceBoardWindow(kName, QStringLiteral("ShowFxNedans"), 3360, 3465, 2, 7),
      pool_(std::make_unique<FxNedanPool>())
{
    for (const ValueRow& row : kValueRows)
        sprNedan_->SetText(1, row.row, QString::fromUtf16(row.label));
    // Right-aligns column 2, where the values are painted.
    ActivateCell(2, GridControl::All);
    sprNedan_->SetTypeHAlign(GridControl::HAlign::Right);
    lblChkCaption_->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    lblChkCaption_->adjustSize();
}

FxNedanWindow::~FxNedanWindow() = default;

void FxNedanWindow::SetParent(FxNedanParent* parent, CommonShortCutKeyParent* keys)
{
    parent_ = parent;
    keys_ = keys;
}

// ---- Life ---------------------------------------------------------------------------------------------

void FxNedanWindow::LoadData()
{
    // A fresh pool, so values from an earlier load are not painted before this load's first push.
    pool_ = std::make_unique<FxNedanPool>();
    UpdateCaption();
    // Drawing stays off until PaintSpread turns it on again.
    sprNedan_->SetReDraw(false);
    if (parent_)
        parent_->GetFxNedan(ToriCD, ShiCD, ShnCD, *this);
}

void FxNedanWindow::UnloadData()
{
    if (parent_)
        parent_->EndGetFxNedan(ToriCD, ShiCD, ShnCD, *this);
    pool_ = std::make_unique<FxNedanPool>();
    if (parent_)
        parent_->RemoveFxNedanWindow(ToriCD, ShiCD, ShnCD);
}

void FxNedanWindow::DiscardData(TolerantBlock& block)
{
    if (!parent_)
        return;
    // The two parent calls are handed to the block separately, in the same order as in UnloadData;
    // the pool is left as it is.
    block.Try([this] { parent_->EndGetFxNedan(ToriCD, ShiCD, ShnCD, *this); });
    block.Try([this] { parent_->RemoveFxNedanWindow(ToriCD, ShiCD, ShnCD); });
}

// ---- Data and painting --------------------------------------------------------------------------------

void FxNedanWindow::ShowFxNedanData(const std::shared_ptr<FxNedanData>& data)
{
    ShowFxNedanData(data, MessageKey(*data));
}

void FxNedanWindow::ShowFxNedanData(const std::shared_ptr<FxNedanData>& data, const MessageKey& key)
{
    // FX pushes carry no Gen, so an empty text is passed in its place.
    StorePush(*pool_, *data, key, QString());
}

void FxNedanWindow::ShowFxNedanDataFromCache(const std::shared_ptr<FxNedanData>& data)
{
    // Shows the cached values as a push, run inside EventBoundary under this board's name and the
    // client method's label.
    EventBoundary::Run(kName, "FxNedanClient_ShowFxNedanDataFromCache", [&] { ShowFxNedanData(data); });
}

void FxNedanWindow::PaintSpread()
{
    sprNedan_->SetReDraw(false);
    int32_t col = 2;
    // Each current record takes its own column from 2 on, so col ends one past the last painted
    // column.
    for (const auto& entry : pool_->GetCurrentNedan()) {
        const Nedan& record = entry.second;
        ActivateCell(col, 1);
        // Rows 1 and 7 hold no value and are cleared on each pass.
        sprNedan_->SetText(QString());
        for (const ValueRow& row : kValueRows) {
            QString text = record.Value(row.value);
            if (row.value == NedanValue::Zenjituhi)
                text = BoardCell::SignedChange(text);
            ActivateCell(col, row.row);
            // Each value is padded on the left with spaces to 9 bytes, then painted with the stamp
            // of its latest change and its row's colour.
            SetTextValue(Common::PadLeftBytes(text, 9, QStringLiteral(" ")), record.Stamp(row.value),
                         row.color);
        }
        ActivateCell(col, 7);
        sprNedan_->SetText(QString());
        ++col;
    }
    sprNedan_->SetReDraw(true);
    // The columns were measured without values; the first values measure them again.
    if (!painted_ && col > 2) {
        painted_ = true;
        ResizeSpread();
    }
}

// ---- Layout -------------------------------------------------------------------------------------------

std::pair<int32_t, int32_t> FxNedanWindow::FontSizesFor(int32_t W, int32_t H)
{
    // Up to a height of 1440, only H decides: for example, H = 700 returns {2, 2} whatever W is.
    for (const auto& step : kSmallSteps) {
        if (H < step[0])
            return {step[1], step[2]};
    }
    // The ladder stops at the first step whose width or height the area falls short of, and the
    // small size drops by one for every four steps. With W = 3000 and H = 2000, steps 0 to 3 pass
    // (heights 1545, 1650, 1860, 1965), and step 4 fails on its height of 2070, giving {12, 12 - 2
    // - 1} = {12, 9}.
    int32_t height = 1545;
    for (size_t i = 0; i < kStepWidths.size(); ++i) {
        // The heights rise by 105, then by 210, 105, 105 over and over.
        if (i > 0)
            height += (i >= 2 && (i - 2) % 3 == 0) ? 210 : 105;
        if (W < kStepWidths[i] || H < height) {
            const int32_t large = 8 + static_cast<int32_t>(i);
            return {large, large - 2 - (large - 8) / 4};
        }
    }
    // Past all 53 steps, this returns what step 53 would give: 61 and 61 - 2 - 13 = 46.
    return {61, 46};
}

void FxNedanWindow::ResizeSpread()
{
    int32_t W = 0, H = 0, bw = 0, bh = 0;
    SpreadArea(W, H, bw, bh);
    const auto [large, small] = FontSizesFor(W, H);
    ActivateCell(GridControl::All, GridControl::All);
    sprNedan_->SetFontSize(large);
    // In the value column only row 5, the current price, keeps the large size; the labels and rows
    // 1 and 7 keep it too.
    for (int32_t row : {2, 3, 4, 6}) {
        ActivateCell(2, row);
        sprNedan_->SetFontSize(small);
    }
    PlaceSpread(W, H, bw, 1, 3);
}

// ---- User actions -------------------------------------------------------------------------------------

void FxNedanWindow::SpreadDblClick(int32_t col, int32_t row)
{
    // Only the top cell of the value column opens the chart.
    if (parent_ && col == 2 && row == 1)
        parent_->AppendFxDailyChartWindow(ToriCD, ShiCD, ShnCD);
}

void FxNedanWindow::LoadShnMasterWindow()
{
    if (parent_)
        parent_->LoadFxNedanShnMasterWindow();
}

} // namespace larkspan
