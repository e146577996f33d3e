#pragma once

#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/foundation/ConfigTarget.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QWidget;

namespace larkspan {

class ConfigUtil;

// The settings of section "MainWindow": the information server's address, the main window's place, the
// tiling rectangle, the lists of windows to reopen and the favourites board's font; and the shortcut keys,
// which live in memory only. The saved names are the properties declared below, in file order.
class MainWindowSettings : public QObject, public ConfigTarget, public CommonShortCutKeyParent {
    Q_OBJECT
    Q_PROPERTY(QString HostAddress READ HostAddress WRITE SetHostAddress)
    Q_PROPERTY(QString HostPort READ HostPort WRITE SetHostPort)
    Q_PROPERTY(int BackColor MEMBER BackColor_)
    Q_PROPERTY(int Width MEMBER Width_)
    Q_PROPERTY(int Height MEMBER Height_)
    Q_PROPERTY(int Top MEMBER Top_)
    Q_PROPERTY(int Left MEMBER Left_)
    Q_PROPERTY(QString TileLeft READ TileLeft WRITE SetTileLeft)
    Q_PROPERTY(QString TileTop READ TileTop WRITE SetTileTop)
    Q_PROPERTY(QString TileBottom READ TileBottom WRITE SetTileBottom)
    Q_PROPERTY(QString TileRight READ TileRight WRITE SetTileRight)
    Q_PROPERTY(QString ShowDailys MEMBER ShowDailys_)
    Q_PROPERTY(QString ShowCandles MEMBER ShowCandles_)
    Q_PROPERTY(QString ShowOneDays MEMBER ShowOneDays_)
    Q_PROPERTY(QString ShowInheritances MEMBER ShowInheritances_)
    Q_PROPERTY(QString ShowItas MEMBER ShowItas_)
    Q_PROPERTY(QString ShowItaSCOs MEMBER ShowItaSCOs_)
    Q_PROPERTY(QString ShowNedans MEMBER ShowNedans_)
    Q_PROPERTY(QString ShowFxDailys MEMBER ShowFxDailys_)
    Q_PROPERTY(QString ShowFxCandles MEMBER ShowFxCandles_)
    Q_PROPERTY(QString ShowFxOneDays MEMBER ShowFxOneDays_)
    Q_PROPERTY(QString ShowFxInheritances MEMBER ShowFxInheritances_)
    Q_PROPERTY(QString ShowFxNedans MEMBER ShowFxNedans_)
    Q_PROPERTY(bool ShowFavNedan MEMBER ShowFavNedan_)
    Q_PROPERTY(QString ProcessMode MEMBER ProcessMode_)
    Q_PROPERTY(QString ErrorHtml MEMBER ErrorHtml_)
    Q_PROPERTY(QString FavNedanWindowSpreadFontName MEMBER FavNedanWindowSpreadFontName_)
    Q_PROPERTY(QString FavNedanWindowSpreadFontSize MEMBER FavNedanWindowSpreadFontSize_)

public:
    static const QString DefaultHostAddress;   // "localhost"
    static const QString DefaultHostPort;      // "11752"

    // `window` is the main window: while it is maximised its place is not saved.
    explicit MainWindowSettings(const QWidget& window);
    ~MainWindowSettings() override;

    // Reads the section, then keeps the window's corner on the desktop.
    void Load();
    void Save();
    ConfigUtil& Store() { return *config_; }

    // ConfigTarget
    QString GetConfigName() override;
    QStringList GetConfigPropertyNames() override;

    QString HostAddress() const;
    void SetHostAddress(const QString& value);
    QString HostPort() const;
    void SetHostPort(const QString& value);
    // The port as the connection takes it: the leading number, rounded half to even; Overflow beyond a Long.
    int32_t HostPortNumber() const { return ToLong(HostPort()); }
    QString TileLeft() const { return QString::number(tile_[0]); }
    void SetTileLeft(const QString& value) { tile_[0] = ToLong(value); }
    QString TileTop() const { return QString::number(tile_[1]); }
    void SetTileTop(const QString& value) { tile_[1] = ToLong(value); }
    QString TileRight() const { return QString::number(tile_[2]); }
    void SetTileRight(const QString& value) { tile_[2] = ToLong(value); }
    QString TileBottom() const { return QString::number(tile_[3]); }
    void SetTileBottom(const QString& value) { tile_[3] = ToLong(value); }
    void SetFavNedanWindowSpreadFont(const QString& FontName, const QString& FontSize);
    // Whether the favourites board reopens at the next start. A change reaches the file at once, as the lists
    // of windows to reopen do: a process ended at any moment after it (in the middle of the unload, say) keeps
    // it.
    void SetShowFavNedan(bool value);
    QString GetFavNedanWindowSpreadFont() const { return FavNedanWindowSpreadFontSize_; }
    void SetFunctionKey(int32_t KeyUri, int32_t KeyKai, int32_t KeyZen, int32_t KeyReLoad, int32_t KeyShnLoad);

    // CommonShortCutKeyParent
    int32_t GetItaKeyUri() override { return itaKeyUri_; }
    int32_t GetItaKeyKai() override { return itaKeyKai_; }
    int32_t GetItaKeyZen() override { return itaKeyZen_; }
    int32_t GetReLoadKey() override { return reLoadKey_; }
    int32_t GetShnLoadKey() override { return shnLoadKey_; }
    bool UseFunctionKey() override { return useFunctionKey_; }

private:
    void KeepOnScreen();
    static int32_t ToLong(const QString& value);

    const QWidget& window_;
    std::unique_ptr<ConfigUtil> config_;

    int32_t BackColor_ = int32_t(0x8000000F);
    int32_t Width_ = 5610;
    int32_t Height_ = 4740;
    int32_t Top_ = 450;
    int32_t Left_ = 60;
    int32_t tile_[4] = {0, 0, 0, 0};   // left, top, right, bottom
    QString ShowDailys_;
    QString ShowCandles_;
    QString ShowOneDays_;
    QString ShowInheritances_;
    QString ShowItas_;
    QString ShowItaSCOs_;
    QString ShowNedans_;
    QString ShowFxDailys_;
    QString ShowFxCandles_;
    QString ShowFxOneDays_;
    QString ShowFxInheritances_;
    QString ShowFxNedans_;
    bool ShowFavNedan_ = false;
    QString ProcessMode_;
    QString ErrorHtml_;
    QString FavNedanWindowSpreadFontName_;
    QString FavNedanWindowSpreadFontSize_;

    int32_t itaKeyUri_ = 0;
    int32_t itaKeyKai_ = 0;
    int32_t itaKeyZen_ = 0;
    int32_t reLoadKey_ = 0;
    int32_t shnLoadKey_ = 0;
    bool useFunctionKey_ = false;
};

} // namespace larkspan
