#pragma once

// What both ladder books do alike, as typed tests over a book's traits. A test program instantiates them
// for its book with INSTANTIATE_TYPED_TEST_SUITE_P(<Prefix>, LadderBookTest, <Traits>). The traits give:
//   Window, Parent                   the book's window and a recording owner with the quantities, the keys
//                                    and `duringOrder`, its calls written "Name(args)"
//   SettingsFile, Section            the book's settings file and the section of the key below
//   Make(toriCD)                     a window with the test key, not yet loaded
//   Show(window, centre, tani)       a snapshot of the key
//   Chooser(), Check()               the owner's chooser call and its order check
//   Cancel(side), Limit(args)        a cancel button's call and a limit order's, after the key
//   Quantity(value)                  the owner's call that hands it the panel's order quantity

#include "larkspan/foundation/Common.h"
#include "larkspan/grid/GridControl.h"
#include "tests/larkspan/foundation/TracingMain.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace larkspan {

template <typename Book>
class LadderBookFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Common::SetConfigFolder(config.Path());
        Common::SetErrorLogPath(config.Path() + QStringLiteral("/book.err"));
    }
    void TearDown() override
    {
        Common::SetErrorLogPath(QString());
        Common::SetConfigFolder(QString());
    }

    std::unique_ptr<typename Book::Window> Open(const QString& toriCD = QStringLiteral("10"))
    {
        auto window = Book::Make(toriCD);
        window->SetParent(&parent, &parent);
        EXPECT_TRUE(window->Load());
        return window;
    }
    // Writes the book's settings file with its section holding the lines given.
    bool WriteSettings(const QByteArray& lines) const
    {
        QFile file(config.Path() + u'/' + QString::fromLatin1(Book::SettingsFile));
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(Book::Section) + "\r\n" + lines) > 0;
    }
    int LogLines(const QString& word) const { return int(config.ErrorLogs().join(QString()).count(word)); }

    test::ConfigFolder config{11752, QStringLiteral("00")};
    typename Book::Parent parent;
};

template <typename Book>
class LadderBookTest : public LadderBookFixture<Book> {};

TYPED_TEST_SUITE_P(LadderBookTest);

// The host's key codes: the chooser key wins over a cancel key of the same code, a code past F12 does
// nothing, and the cancel buttons caption their keys until the codes leave the function keys.
TYPED_TEST_P(LadderBookTest, CancelKeysButtonsAndCaptionsFollowTheHostsCodes)
{
    using Book = TypeParam;
    auto& parent = this->parent;
    struct Key {
        int32_t code;
        QString call;
    };
    parent.load = 113;   // the same code as the sell cancel: the chooser wins
    auto window = this->Open();
    const Key keys[] = {{113, Book::Chooser()}, {114, Book::Cancel(QStringLiteral("2"))},
                        {115, Book::Cancel(QString())}, {124, QString()}, {65649, QString()}};
    for (const Key& k : keys) {
        parent.calls.clear();
        window->KeyDown(k.code);
        EXPECT_EQ(parent.calls, k.call.isEmpty() ? QStringList{} : QStringList{k.call}) << k.code;
    }
    const char* const sides[] = {"", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        parent.calls.clear();
        window->CancelButton(i)->click();
        EXPECT_EQ(parent.calls, QStringList{Book::Cancel(QString::fromLatin1(sides[i]))}) << i;
    }

    struct Captions {
        int32_t uri, kai, zen;
        bool useKeys;
        const char* texts[3];
    };
    const Captions captions[] = {
        {113, 114, 115, true, {"全 F4", "売 F2", "買 F3"}},
        {124, 114, 115, true, {"全 F4", "売", "買 F3"}},
        {124, 200, 300, false, {"全", "売", "買"}},
    };
    for (const Captions& c : captions) {
        parent.uri = c.uri;
        parent.kai = c.kai;
        parent.zen = c.zen;
        parent.useKeys = c.useKeys;
        window->ChangeFunctionKeyCaption();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window->CancelButton(i)->text(), QString::fromUtf8(c.texts[i])) << c.uri << ' ' << i;
        EXPECT_TRUE(window->CancelButton(0)->isHidden()) << "no bottom buttons in this book's settings";
    }
    window->Unload();
}

// A double click arrives as a click and then a double click; while the host takes the click's order a
// snapshot may move the ladder one tick (row 9 then shows 1006 instead of 1005). The second order goes only
// at the click's price; when the row shows another, nothing goes and the book says why.
TYPED_TEST_P(LadderBookTest, ADoubleClickOnAMovingLadderOrdersOnlyAtTheClicksPrice)
{
    using Book = TypeParam;
    auto& parent = this->parent;
    struct Case {
        const char* name;
        bool moves;
        QStringList calls;
        QString shown;
    };
    const QString order = Book::Limit(QStringLiteral("1,1005,2"));
    const Case cases[] = {
        {"still", false, {order, Book::Check(), order}, QString()},
        {"moving", true, {order, Book::Check()}, QStringLiteral("板移動のため未発注")},
    };
    for (const Case& c : cases) {
        auto window = this->Open();
        Book::Show(*window, QStringLiteral("1000"), QStringLiteral("1"));
        window->PaintSpread();
        ASSERT_EQ(window->Ladder().GetText(3, 9), QStringLiteral("1005"));
        if (c.moves) {
            parent.duringOrder = [&window] {
                Book::Show(*window, QStringLiteral("1001"), QStringLiteral("1"));
                window->PaintSpread();
            };
        }
        parent.calls.clear();
        window->Actions().Click(2, 9);
        window->Actions().DblClick(2, 9);
        EXPECT_EQ(parent.calls, c.calls) << c.name;
        EXPECT_EQ(window->RefusalLine()->text(), c.shown) << c.name;
        EXPECT_EQ(this->LogLines(QStringLiteral("ダブルクリック")), 0) << c.name << ": no failure";
        window->Unload();
    }
}

// A tick that prices no row, the same or another, leaves one error-log line per book and a ladder that
// takes no order, until a valid tick prices the rows again in its own decimals.
TYPED_TEST_P(LadderBookTest, ATickThatPricesNoRowIsLoggedOnceUntilAValidOne)
{
    using Book = TypeParam;
    auto& parent = this->parent;
    auto window = this->Open();
    const QString word = QStringLiteral("値段単位");
    for (const char* tani : {"0", "0", "-1", "-1"}) {
        Book::Show(*window, QStringLiteral("101.5"), QString::fromLatin1(tani));
        window->PaintSpread();
        EXPECT_EQ(window->Ladder().GetText(3, 14), QString()) << tani;
        parent.calls.clear();
        window->Actions().Click(2, 14);
        window->Actions().RightClick(0, 4, 14);
        EXPECT_TRUE(parent.calls.isEmpty()) << tani;
    }
    EXPECT_EQ(this->LogLines(word), 1);
    struct Valid {
        const char* centre;
        const char* tani;
        const char* row14;
        const char* row13;
    };
    const Valid valids[] = {{"1000", "1", "1000", "1001"}, {"101.5", "0.25", "101.50", "101.75"}};
    for (const Valid& v : valids) {
        Book::Show(*window, QString::fromLatin1(v.centre), QString::fromLatin1(v.tani));
        window->PaintSpread();
        EXPECT_EQ(window->Ladder().GetText(3, 14), QString::fromLatin1(v.row14)) << v.tani;
        EXPECT_EQ(window->Ladder().GetText(3, 13), QString::fromLatin1(v.row13)) << v.tani;
    }
    EXPECT_EQ(this->LogLines(word), 1);
    Book::Show(*window, QStringLiteral("1000"), QStringLiteral("0"));
    window->PaintSpread();
    EXPECT_EQ(this->LogLines(word), 2);
    window->Unload();
}

// The book sees every key first: the cancel keys and the chooser key act wherever the focus is in the
// window, once each.
TYPED_TEST_P(LadderBookTest, TheCancelAndChooserKeysActWhereverTheFocusIs)
{
    using Book = TypeParam;
    auto& parent = this->parent;
    ASSERT_TRUE(this->WriteSettings("ShowBottomButton=True\r\n"));
    auto window = this->Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return window->isActiveWindow(); }, 2000));
    struct Focus {
        const char* name;
        QWidget* widget;
    };
    const Focus places[] = {
        {"order button", window->OrderButton()},
        {"all-cancel button", window->CancelButton(0)},
        {"sell-cancel button", window->CancelButton(1)},
        {"buy-cancel button", window->CancelButton(2)},
        {"top-most box", window->TopMostBox()},
        {"open-orders box", window->ViewUncontractBox()},
        {"ladder", window->Ladder().View()},
        {"order panel", window->Panel().View()},
    };
    struct Key {
        Qt::Key key;
        QString call;
    };
    const Key keys[] = {{Qt::Key_F2, Book::Cancel(QStringLiteral("1"))},
                        {Qt::Key_F3, Book::Cancel(QStringLiteral("2"))},
                        {Qt::Key_F4, Book::Cancel(QString())},
                        {Qt::Key_F5, Book::Chooser()}};
    for (const Focus& place : places) {
        place.widget->setFocus();
        ASSERT_TRUE(test::WaitFor([&] { return QApplication::focusWidget() == place.widget; }, 2000)) << place.name;
        for (const Key& k : keys) {
            parent.calls.clear();
            QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
            QApplication::sendEvent(place.widget, &press);
            EXPECT_EQ(parent.calls, QStringList{k.call}) << place.name << ' ' << k.key;
        }
    }
    window->Unload();
}

// Return, Enter, Tab or Escape in the order panel's quantity cell while the host is slow to take the typed
// quantity: the view closes the editor during the host's wait, and the editor's own key handler goes on after
// it. The book lives on, the cell keeps the typed quantity, and the host hears it once.
TYPED_TEST_P(LadderBookTest, KeysEndingAQuantityEditWhileTheHostIsSlow)
{
    using Book = TypeParam;
    auto& parent = this->parent;
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                          {Qt::Key_Enter, Qt::KeypadModifier},
                                                          {Qt::Key_Tab, Qt::NoModifier},
                                                          {Qt::Key_Escape, Qt::NoModifier}};
    for (const auto& [key, modifiers] : keys) {
        auto window = this->Open();
        window->show();
        GridControl& panel = window->Panel();
        const QPoint cell = panel.View()->visualRect(panel.Model()->index(3, 4)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, cell, panel.View()->viewport()->mapToGlobal(cell), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(panel.View()->viewport(), &click);
        }
        QPointer<QAbstractSpinBox> editor = panel.View()->viewport()->findChild<QAbstractSpinBox*>();
        ASSERT_NE(editor, nullptr) << key;
        editor->selectAll();
        parent.slowHostMs = 50;
        parent.calls.clear();
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(editor, &digit);
        QKeyEvent end(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(editor, &end);
        test::WaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return editor.isNull();
        }, 2000);
        parent.slowHostMs = 0;
        EXPECT_EQ(parent.calls, QStringList{Book::Quantity(QStringLiteral("7"))}) << key;
        EXPECT_EQ(panel.GetInteger(5, 4), 7) << key;
        EXPECT_TRUE(editor.isNull()) << key << ": the editor closes once the host has answered";
        window->Unload();
    }
}

// Every gesture that sends nothing says why under the ladder, until the next gesture, and leaves a line in
// the trace; none of them is a failure, so the error log, which the failure reporter sends, stays empty.
TYPED_TEST_P(LadderBookTest, EveryRefusalIsShownUntilTheNextGestureAndTracedNotLogged)
{
    using Book = TypeParam;
    auto& parent = this->parent;
    struct Case {
        const char* name;
        std::function<void(typename Book::Window&)> act;
        QString shown;
        QStringList calls;
    };
    const QString limit = Book::Limit(QStringLiteral("1,1005,2"));
    auto doubleClick = [](typename Book::Window& w) {
        emit w.Ladder().Click(2, 9);
        emit w.Ladder().DblClick(2, 9);
    };
    const Case cases[] = {
        {"quantity not a whole number",
         [](auto& w) {
             w.Panel().SetText(5, 4, QStringLiteral("0"));
             emit w.Ladder().Click(4, 9);
         },
         QStringLiteral("枚数不正のため未発注"), {}},
        {"row without a price",
         [](auto& w) {
             w.Ladder().SetText(3, 10, QString());
             emit w.Ladder().RightClick(0, 2, 10, 0, 0);
         },
         QStringLiteral("値段なしのため未発注"), {}},
        {"ladder moved while the host took the click's order",
         [&](auto& w) {
             parent.duringOrder = [&w] {
                 Book::Show(w, QStringLiteral("1001"), QStringLiteral("1"));
                 w.PaintSpread();
             };
             doubleClick(w);
         },
         QStringLiteral("板移動のため未発注"), {limit, Book::Check()}},
        {"host did not answer the check",
         [&](auto& w) {
             parent.answer = CheckAnswer::NoAnswer;
             doubleClick(w);
         },
         QStringLiteral("ホスト無応答のため未発注"), {limit, Book::Check()}},
        {"an end of the session ended the wait for the check",
         [&](auto& w) {
             parent.answer = CheckAnswer::Ended;
             doubleClick(w);
         },
         QStringLiteral("終了処理中のため未発注"), {limit, Book::Check()}},
        {"order button, quantity not a whole number",
         [](auto& w) {
             w.Panel().SetText(5, 4, QString());
             w.OrderButton()->click();
         },
         QStringLiteral("枚数不正のため未発注"), {}},
        {"order button, no side chosen",
         [](auto& w) {
             w.Panel().SetCol(5);
             w.Panel().SetRow(1);
             w.Panel().SetTypeComboBoxCurSel(-1);
             w.OrderButton()->click();
         },
         QStringLiteral("未選択項目のため未発注"), {}},
    };
    test::TracingMain main;
    for (const Case& c : cases) {
        parent.answer = CheckAnswer::Answered;
        auto window = this->Open();
        Book::Show(*window, QStringLiteral("1000"), QStringLiteral("1"));
        window->PaintSpread();
        parent.calls.clear();
        main.lines.clear();
        c.act(*window);
        EXPECT_EQ(parent.calls, c.calls) << c.name;
        const QLabel* line = window->RefusalLine();
        EXPECT_FALSE(line->isHidden()) << c.name;
        EXPECT_EQ(line->text(), c.shown) << c.name << ": the whole reason fits its line";
        ASSERT_EQ(main.lines.size(), 1) << c.name;
        EXPECT_TRUE(main.lines[0].contains(c.shown)) << main.lines[0].toStdString();
        EXPECT_TRUE(this->config.ErrorLogs().isEmpty()) << c.name << ": " << this->config.ErrorLogs().join(u' ').toStdString();
        emit window->Ladder().Click(3, 9);
        EXPECT_TRUE(line->isHidden()) << c.name << ": the next gesture clears the reason";
        EXPECT_EQ(line->text(), QString()) << c.name;
        window->Unload();
    }
}

// A book opened without stored sizes keeps its design client area once the window manager frames it (the
// settings' sizes are the outer ones); there, with the bottom controls shown, 発注 and the refusal line
// sit under the order panel clear of every bottom control, in both layouts, and each check box's caption,
// which lies over the box, begins its text past the box.
TYPED_TEST_P(LadderBookTest, TheDesignSizeIsTheClientAreaAndTheOrderRowKeepsClearOfTheBottomControls)
{
    using Book = TypeParam;
    auto window = Book::Make(QStringLiteral("10"));
    const QSize designed = window->size();
    window->SetParent(&this->parent, &this->parent);
    ASSERT_TRUE(window->Load());
    window->show();
    ASSERT_TRUE(test::WaitFor([&] { return window->frameGeometry().size() != window->size(); }, 2000))
        << "the platform frames the window";
    QApplication::processEvents();
    EXPECT_EQ(window->size(), designed);
    window->template findChild<QPushButton*>(QStringLiteral("cmdExpand"))->click();
    ASSERT_TRUE(window->ShowBottomButton());
    window->Refused(QStringLiteral("枚数不正のため未発注"), QString());
    const std::pair<QWidget*, QLabel*> boxes[] = {{window->TopMostBox(), window->TopMostCaption()},
                                                  {window->ViewUncontractBox(), window->ViewUncontractCaption()}};
    for (const auto& [box, caption] : boxes) {
        EXPECT_EQ(caption->pos(), box->pos());
        EXPECT_GE(caption->fontMetrics().horizontalAdvance(QStringLiteral("   ")), box->width()) << caption->text().toStdString();
    }
    for (bool wide : {false, true}) {
        window->SetViewUncontract(wide);
        const QRect panel = window->Panel().geometry();
        const QRect order = window->OrderButton()->geometry();
        EXPECT_EQ(order.top(), panel.bottom() + 1) << wide;
        EXPECT_EQ(order.right(), panel.right()) << wide;
        EXPECT_TRUE(window->rect().contains(order)) << wide;
        const QWidget* orderRow[] = {window->OrderButton(), window->RefusalLine()};
        for (const QWidget* below : window->template findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!below->isVisible() || below->geometry().top() <= order.top())
                continue;
            for (const QWidget* mine : orderRow)
                EXPECT_FALSE(mine->geometry().intersects(below->geometry()))
                    << (wide ? "wide: " : "narrow: ") << mine->metaObject()->className() << " over a "
                    << below->metaObject()->className();
        }
    }
    window->Unload();
}

// One wheel notch sent to the widget under the pointer, as the platform delivers it.
inline void TurnWheel(QWidget* under, int delta)
{
    const QPointF at(under->width() / 2.0, under->height() / 2.0);
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
}

// The wheel acts where it turns: over the ladder it fixes the ladder and moves it a tick whatever has the
// focus; over the order panel it steps the cell being edited only while the panel has the focus, and never
// moves or fixes the ladder. A turn over a list cell of the panel changes no choice.
TYPED_TEST_P(LadderBookTest, TheWheelActsOnTheGridUnderThePointer)
{
    using Book = TypeParam;
    auto& parent = this->parent;
    enum class Focus { Ladder, Panel, SideList };
    enum class Under { Ladder, Panel };
    struct Case {
        const char* name;
        Focus focus;
        Under under;
        int delta;
        const char* row14;
        const char* fixCell;
        const char* quantity;
        QStringList calls;
    };
    const Case cases[] = {
        {"ladder focused, over the panel", Focus::Ladder, Under::Panel, 120, "1000", "固定する", "7", {}},
        {"ladder focused, over the ladder", Focus::Ladder, Under::Ladder, 120, "1001", "固定中", "7", {}},
        {"panel focused, over the panel", Focus::Panel, Under::Panel, 120, "1000", "固定する", "8",
         {Book::Quantity(QStringLiteral("8"))}},
        {"panel focused, down over the panel", Focus::Panel, Under::Panel, -120, "1000", "固定する", "6",
         {Book::Quantity(QStringLiteral("6"))}},
        {"panel focused, over the ladder", Focus::Panel, Under::Ladder, -120, "999", "固定中", "7", {}},
        {"side list open, over it", Focus::SideList, Under::Panel, -120, "1000", "固定する", "7", {}},
    };
    for (const Case& c : cases) {
        auto window = this->Open();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(test::WaitFor([&] { return window->isActiveWindow(); }, 2000)) << c.name;
        Book::Show(*window, QStringLiteral("1000"), QStringLiteral("1"));
        window->PaintSpread();
        GridControl& panel = window->Panel();
        panel.SetText(5, 4, QStringLiteral("7"));
        QWidget* under = (c.under == Under::Ladder ? window->Ladder() : panel).View()->viewport();
        if (c.focus == Focus::Ladder) {
            window->Ladder().View()->setFocus();
        } else if (c.focus == Focus::Panel) {
            panel.SetActiveCell(5, 4);
            panel.View()->setFocus();
        } else {
            panel.SetActiveCell(5, 1);
            panel.View()->edit(panel.View()->model()->index(0, 4));
            auto* list = panel.View()->viewport()->findChild<QComboBox*>();
            ASSERT_NE(list, nullptr) << c.name;
            list->setFocus();
            under = list;
        }
        ASSERT_TRUE(test::WaitFor([&] { return QApplication::focusWidget() != nullptr; }, 2000)) << c.name;
        parent.calls.clear();
        TurnWheel(under, c.delta);
        EXPECT_EQ(window->Ladder().GetText(3, 14), QString::fromUtf8(c.row14)) << c.name;
        EXPECT_EQ(window->Ladder().GetText(3, 2), QString::fromUtf8(c.fixCell)) << c.name;
        EXPECT_EQ(panel.GetText(5, 4), QString::fromLatin1(c.quantity)) << c.name;
        EXPECT_EQ(panel.GetText(5, 1), QStringLiteral("売")) << c.name;
        EXPECT_EQ(parent.calls, c.calls) << c.name;
        window->Unload();
    }
}

REGISTER_TYPED_TEST_SUITE_P(LadderBookTest, KeysEndingAQuantityEditWhileTheHostIsSlow, CancelKeysButtonsAndCaptionsFollowTheHostsCodes,
                            ADoubleClickOnAMovingLadderOrdersOnlyAtTheClicksPrice,
                            ATickThatPricesNoRowIsLoggedOnceUntilAValidOne,
                            TheCancelAndChooserKeysActWhereverTheFocusIs, TheWheelActsOnTheGridUnderThePointer,
                            EveryRefusalIsShownUntilTheNextGestureAndTracedNotLogged,
                            TheDesignSizeIsTheClientAreaAndTheOrderRowKeepsClearOfTheBottomControls);

} // namespace larkspan
