#pragma once

#include "larkspan/circuitbreaker/CircuitBreakerPool.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/FormLoadState.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

namespace larkspan {

class CircuitBreakerDataList;
class CircuitBreakerNotifyParent;
class ConfigUtil;
class GridControl;

// The tool window "サーキットブレーカー通知": one grid row per circuit-breaker product with one cell per contract
// month; a month whose breaker is in force shows its state on red. The one instance is loaded by the hub
// after the masters arrive and stays loaded until the hub unloads it; the user cannot close, minimise or
// maximise it. With NotifyCircuitBreaker off it stays hidden and subscribes to nothing. With SoundIsOutPut on
// every push plays the notice sound (a breaker put in force) or the end-of-notice sound (anything else).
// The grid has seven columns, the name and six months: a product's later months have no cell.
class CircuitBreakerNotifyWindow : public QWidget, public ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(bool NotifyCircuitBreaker MEMBER NotifyCircuitBreaker)
    Q_PROPERTY(bool SoundIsOutPut MEMBER SoundIsOutPut)
    Q_PROPERTY(QString CBNotifySoundFile MEMBER CBNotifySoundFile)
    Q_PROPERTY(QString CBEndNotifySoundFile MEMBER CBEndNotifySoundFile)

public:
    // The circuit-breaker masters of the moment, null before they arrived.
    using MasterSource = std::function<std::shared_ptr<const CircuitBreakerPool::Masters>()>;

    static constexpr int32_t kDesignCols = 7;
    static constexpr uint32_t kOddBack = 0xFFFFFF;
    static constexpr uint32_t kEvenBack = 0xF0F0F0;
    static constexpr uint32_t kHeaderBack = 0x804000;  // RGB (0, 64, 128)
    static constexpr uint32_t kInForceBack = 0x0000FF; // RGB (255, 0, 0)

    CircuitBreakerNotifyWindow();
    ~CircuitBreakerNotifyWindow() override;

    void SetParent(CircuitBreakerNotifyParent* parent, MasterSource masters);

    bool NotifyCircuitBreaker = false;
    bool SoundIsOutPut = false;
    QString CBNotifySoundFile;
    QString CBEndNotifySoundFile;

    // Runs the start-up once: settings, owner, rows from the masters, and with notices on the subscription
    // and the window shown. Errors go to the client's error handler.
    void Load();
    // The unload of the hub: settings saved, and with notices on the subscription ended.
    void Unload();
    bool IsLoaded() const { return state_.IsLoaded(); }

    QString GetConfigName() override;
    QStringList GetConfigPropertyNames() override;

    // The row text of a product: its name, then each month and a TAB; sets each month's column.
    QString AnalizeRow(CircuitBreakerShn& product);
    // Lays the grid out from the pool: header, one row per product, a column per month.
    void ReflectPool();
    // Applies a push (nothing for none): repaints the months it touched and plays the sound.
    void ReflectAll(const CircuitBreakerDataList* list);
    // Rebuilds the rows from new masters; months still listed keep their states. The subscription stays.
    void ReflectMasters(const CircuitBreakerPool::Masters* masters);

    int32_t Width() const;
    void SetWidth(int32_t twips);
    int32_t Height() const;
    void SetHeight(int32_t twips);
    int32_t Top() const;
    void SetTop(int32_t twips);
    int32_t Left() const;
    void SetLeft(int32_t twips);

    GridControl& Spread() const { return *spread_; }
    const CircuitBreakerPool& Pool() const { return pool_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormLoad();
    void FormUnload();
    void FormResize();
    void SetRowValue(const QString& value, int32_t row);
    void UpdUpdateCellValue(const CircuitBreakerGen& month);
    void FormatGrid(int32_t rows);
    void FitSpreadWidth();
    void PlayNotice(bool inForce);

    CircuitBreakerNotifyParent* parent_ = nullptr;
    MasterSource masters_;
    std::unique_ptr<ConfigUtil> config_;
    CircuitBreakerPool pool_;
    GridControl* spread_;
    bool isLoading_ = false;
    FormLoadState state_{this};
};

} // namespace larkspan
