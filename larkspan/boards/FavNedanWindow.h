#pragma once

#include "larkspan/boards/FavNedanList.h"
#include "larkspan/boards/NedanClient.h"
#include "larkspan/boards/NedanStore.h"
#include "larkspan/boards/PriceBoardWindow.h"

#include <QString>
#include <cstdint>
#include <memory>

class QMenu;

namespace larkspan {

class NedanParent;

// The favourites board: one column per favourite product and month, at most sixty, kept in the main
// settings file with each column's width. One instance lives as long as the hub and is loaded again after
// each unload. From a column the user opens the order book or the intraday chart, inserts a favourite
// before it through the favourites chooser, or deletes it.
class FavNedanWindow : public PriceBoardWindow, public NedanClient {
    Q_OBJECT
    Q_PROPERTY(int SpreadSelectForeColor READ SpreadSelectForeColor WRITE SetSpreadSelectForeColor)
    Q_PROPERTY(int SpreadSelectBackColor READ SpreadSelectBackColor WRITE SetSpreadSelectBackColor)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)

public:
    static constexpr int32_t kCodeRow = 16;
    static constexpr int32_t kRows = 19;

    FavNedanWindow();
    ~FavNedanWindow() override;

    void SetParent(NedanParent* parent, CommonShortCutKeyParent* keys);

    void ShowNedanData(const std::shared_ptr<NedanData>& data);
    // The same with the push's key, which the hub has made to find the boards.
    void ShowNedanData(const std::shared_ptr<NedanData>& data, const MessageKey& key);
    void ShowNedanDataFromCache(const std::shared_ptr<NedanData>& data) override;
    void PaintSpread() override;
    // Adds the favourite before the selected whole column, or at the end; moves one already listed there.
    // False, changing nothing, while the board holds sixty.
    bool AddNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                  const QString& ShnMei);
    void SetSpreadFont(const QString& FontName, const QString& FontSize);

    // The context menu's actions on a column.
    void ShowItaWindow(int32_t col);
    void ShowDailyChartWindow(int32_t col);
    void InsertBefore(int32_t col);
    void DeleteColumn(int32_t col);

    int32_t SpreadSelectForeColor() const { return static_cast<int32_t>(selectForeColor_); }
    void SetSpreadSelectForeColor(int32_t color) { selectForeColor_ = static_cast<uint32_t>(color); }
    int32_t SpreadSelectBackColor() const { return static_cast<int32_t>(selectBackColor_); }
    void SetSpreadSelectBackColor(int32_t color) { selectBackColor_ = static_cast<uint32_t>(color); }
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t color) { backColor_ = color; }

    QString GetConfigName() override;
    QStringList GetConfigPropertyNames() override;

    const FavNedanList& Favorites() const { return favorites_; }
    const NedanPool& Pool() const { return *pool_; }

signals:
    // The user closed the board: it is not to open at the next start.
    void UserClosed();

protected:
    QString SettingsEntry() const override { return {}; }
    void SaveData() override;
    QString CaptionTitle() const override;
    void PaintTick() override;
    bool IsHoverCell(int32_t col, int32_t row) const override;
    uint32_t RestingBackColor(int32_t row, uint32_t oddBack, uint32_t evenBack) const override;
    void LoadData() override;
    void UnloadData() override;
    void DiscardData(TolerantBlock& block) override;
    void ResizeSpread() override;
    void SpreadDblClick(int32_t col, int32_t row) override;
    void LoadShnMasterWindow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadFavorite();
    void ShowEmpty(const FavNedanEntry& entry);
    void Subscribe(const FavNedanEntry& entry, bool on);
    void DesignSpread();
    void InitColumn(int32_t col);
    void SetSeparatBorder(int32_t col, const QString& previousShnCD, const QString& thisShnCD);
    void PaintColumn(int32_t col, const Nedan& record);
    void SpreadFontChange(const QString& size);
    void ColWidthChanged(int32_t col1, int32_t col2);
    void SpreadRightClick(int16_t clickType, int32_t col);
    FavNedanEntry CodesOf(int32_t col) const;

    NedanParent* parent_ = nullptr;
    std::unique_ptr<NedanPool> pool_;
    FavNedanList favorites_;
    uint32_t selectForeColor_ = 0;
    int32_t backColor_;
    int32_t menuCol_ = 0;
    double designFontSize_ = 0;
    QMenu* mnuOperation_;
};

} // namespace larkspan
