#pragma once

#include "larkspan/messages/ItaLevels.h"
#include "tests/larkspan/messages/WireExpectations.h"

#include <functional>

namespace larkspan::test {

// The ten sell and ten buy levels of an example snapshot, each value given by its level index 0 to 9.
// The plain and the SCO order book both carry them through ItaLevels.
struct BookLevels {
    std::function<int32_t(int)> uMaisu, kMaisu;
    std::function<QString(int)> uNedan, kNedan;

    void SetOn(ItaLevels& book) const
    {
        using MaisuSetter = void (ItaLevels::*)(int32_t);
        using NedanSetter = void (ItaLevels::*)(QString);
        static const MaisuSetter kUMaisu[] = {
            &ItaLevels::SetUMaisu1, &ItaLevels::SetUMaisu2, &ItaLevels::SetUMaisu3, &ItaLevels::SetUMaisu4,
            &ItaLevels::SetUMaisu5, &ItaLevels::SetUMaisu6, &ItaLevels::SetUMaisu7, &ItaLevels::SetUMaisu8,
            &ItaLevels::SetUMaisu9, &ItaLevels::SetUMaisu10};
        static const MaisuSetter kKMaisu[] = {
            &ItaLevels::SetKMaisu1, &ItaLevels::SetKMaisu2, &ItaLevels::SetKMaisu3, &ItaLevels::SetKMaisu4,
            &ItaLevels::SetKMaisu5, &ItaLevels::SetKMaisu6, &ItaLevels::SetKMaisu7, &ItaLevels::SetKMaisu8,
            &ItaLevels::SetKMaisu9, &ItaLevels::SetKMaisu10};
        static const NedanSetter kUNedan[] = {
            &ItaLevels::SetUNedan1, &ItaLevels::SetUNedan2, &ItaLevels::SetUNedan3, &ItaLevels::SetUNedan4,
            &ItaLevels::SetUNedan5, &ItaLevels::SetUNedan6, &ItaLevels::SetUNedan7, &ItaLevels::SetUNedan8,
            &ItaLevels::SetUNedan9, &ItaLevels::SetUNedan10};
        static const NedanSetter kKNedan[] = {
            &ItaLevels::SetKNedan1, &ItaLevels::SetKNedan2, &ItaLevels::SetKNedan3, &ItaLevels::SetKNedan4,
            &ItaLevels::SetKNedan5, &ItaLevels::SetKNedan6, &ItaLevels::SetKNedan7, &ItaLevels::SetKNedan8,
            &ItaLevels::SetKNedan9, &ItaLevels::SetKNedan10};
        // The setters are taken out of their tables before the call: GCC's undefined-behaviour sanitizer
        // reads the index of a table lookup inside a member-pointer call before setting it.
        for (int i = 0; i < 10; ++i) {
            const MaisuSetter uMaisuSetter = kUMaisu[i], kMaisuSetter = kKMaisu[i];
            const NedanSetter uNedanSetter = kUNedan[i], kNedanSetter = kKNedan[i];
            (book.*uMaisuSetter)(uMaisu(i));
            (book.*kMaisuSetter)(kMaisu(i));
            (book.*uNedanSetter)(uNedan(i));
            (book.*kNedanSetter)(kNedan(i));
        }
    }

    // One run on the wire: the ten quantities as Longs, then the ten prices as Strings.
    void AppendSell(ExpectedBody& body) const { AppendRun(body, uMaisu, uNedan); }
    void AppendBuy(ExpectedBody& body) const { AppendRun(body, kMaisu, kNedan); }

    QStringList SellLines() const
    {
        return RunLines("売枚数", "UMaisu", Numbers(uMaisu)) + RunLines("売値段", "UNedan", uNedan);
    }
    QStringList BuyLines() const
    {
        return RunLines("買枚数", "KMaisu", Numbers(kMaisu)) + RunLines("買値段", "KNedan", kNedan);
    }

    // Zero quantities and empty prices, as in a new snapshot.
    static BookLevels Empty()
    {
        return {[](int) { return 0; }, [](int) { return 0; }, [](int) { return QString(); },
                [](int) { return QString(); }};
    }

private:
    static void AppendRun(ExpectedBody& body, const std::function<int32_t(int)>& maisu,
                          const std::function<QString(int)>& nedan)
    {
        for (int i = 0; i < 10; ++i)
            body.Long(maisu(i));
        for (int i = 0; i < 10; ++i)
            body.Str(nedan(i).toUtf8().constData());
    }

    static std::function<QString(int)> Numbers(const std::function<int32_t(int)>& f)
    {
        return [f](int i) { return QString::number(f(i)); };
    }

    // The ten lines of one level field: "(売枚数１) UMaisu1 = ..." to "(売枚数１０) UMaisu10 = ...".
    static QStringList RunLines(const char* label, const char* name, const std::function<QString(int)>& value)
    {
        static const char* const levels[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "１０"};
        QStringList lines;
        for (int i = 0; i < 10; ++i) {
            const QByteArray fieldName = QByteArray(name) + QByteArray::number(i + 1);
            lines << Line((QByteArray(label) + levels[i]).constData(), fieldName.constData(), value(i));
        }
        return lines;
    }
};

} // namespace larkspan::test
