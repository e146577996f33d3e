#pragma once

#include <QString>
#include <utility>

namespace larkspan {

// One row of the SCO product chooser: one product and one pair of contract months. Gen is the record's
// 12-character pair, Gen1 and Gen2 its two months, Key the row's sort key within its product name.
class ItaSCOShnMasterKobetsu {
public:
    QString ToriCD() const { return ToriCD_; }
    void SetToriCD(QString value) { ToriCD_ = std::move(value); }
    QString ShiCD() const { return ShiCD_; }
    void SetShiCD(QString value) { ShiCD_ = std::move(value); }
    QString ShnCD() const { return ShnCD_; }
    void SetShnCD(QString value) { ShnCD_ = std::move(value); }
    QString SCOCD() const { return SCOCD_; }
    void SetSCOCD(QString value) { SCOCD_ = std::move(value); }
    QString ShnMei() const { return ShnMei_; }
    void SetShnMei(QString value) { ShnMei_ = std::move(value); }
    QString SShnMei() const { return SShnMei_; }
    void SetSShnMei(QString value) { SShnMei_ = std::move(value); }
    QString Gen() const { return Gen_; }
    void SetGen(QString value) { Gen_ = std::move(value); }
    QString Gen1() const { return Gen1_; }
    void SetGen1(QString value) { Gen1_ = std::move(value); }
    QString Gen2() const { return Gen2_; }
    void SetGen2(QString value) { Gen2_ = std::move(value); }
    QString Key() const { return Key_; }
    void SetKey(QString value) { Key_ = std::move(value); }

private:
    QString ToriCD_;
    QString ShiCD_;
    QString ShnCD_;
    QString SCOCD_;
    QString ShnMei_;
    QString SShnMei_;
    QString Gen_;
    QString Gen1_;
    QString Gen2_;
    QString Key_;
};

} // namespace larkspan
