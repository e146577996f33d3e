#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What a daily-bar chart window asks of its owner, whatever its kind: the request, end request and
// acknowledgement of its subscription, its removal from the owner's registry, the product chooser and the
// product's other charts. The owner maps these onto the kind's own operations and messages. Gen is empty
// for kinds keyed without a contract month.
class DailyBarChartParent {
public:
    enum class Sibling { Inheritance, Daily, Candle };

    virtual ~DailyBarChartParent();
    virtual void GetData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                         int32_t Unit, int16_t Range) = 0;
    virtual void EndGetData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                            int32_t Unit) = 0;
    virtual void RemoveChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen) = 0;
    virtual void DataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen, int32_t Unit) = 0;
    virtual void LoadShnMasterWindow() = 0;
    virtual void AppendSiblingChartWindow(Sibling sibling, const QString& ToriCD, const QString& ShiCD,
                                          const QString& ShnCD, const QString& Gen) = 0;
};

} // namespace larkspan
