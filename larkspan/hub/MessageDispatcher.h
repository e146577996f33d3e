#pragma once

#include "brindle/contract/StandardData.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/hub/DispatchHost.h"
#include "platform/core/DirectIndex.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace larkspan {

// The table of incoming messages: one row per message class, keyed by the class's DataType number. A message
// takes the row of its own class (its writable DataType field decides nothing); a class without a row is
// dropped. A family adds each of its rows in one line, most with one of the delivery forms below:
//
//   dispatcher.Add<CandleData>(dispatcher.Recovering(u"Candle Data Come. -> ", ContractKeyText{},
//                                                    findCandleChart, &CandleChartWindow::AppendCandleData));
//   dispatcher.Add<ItaData>(MessageDispatcher::Plain(findIta, &ItaWindow::ShowItaData));
//   dispatcher.Add<GetItaShnMasterReply>(MessageDispatcher::ChooserReply(itaChooser));
//
// A find or chooser callable returns a window pointer or null; a window counts only while it is loaded.
// Dispatching allocates nothing: the rows are built once, and a direct index on the class finds a row in
// about one probe.
class MessageDispatcher {
public:
    using MessagePtr = std::shared_ptr<brindle::StandardData>;
    // The error number of a chart that could not get memory for its drawing image.
    static constexpr int32_t OutOfImageMemory = 480;

    MessageDispatcher() = default;
    // Rows of the delivery with recovery point at their dispatcher.
    MessageDispatcher(const MessageDispatcher&) = delete;
    MessageDispatcher& operator=(const MessageDispatcher&) = delete;

    void SetHost(DispatchHost* host) { host_ = host; }

    // Adds the row of class M. The action takes (const M&) or, when it keeps the object, (const M&, const
    // MessagePtr&). A second row for the same class replaces the first.
    template <typename M, typename F>
    void Add(F action)
    {
        Insert(M::kDataType, typeid(M), [action = std::move(action)](const MessagePtr& message) {
            const M& typed = static_cast<const M&>(*message);
            if constexpr (std::is_invocable_v<F, const M&, const MessagePtr&>)
                action(typed, message);
            else
                action(typed);
        });
    }

    template <typename M>
    bool Has() const
    {
        return Has(M::kDataType);
    }
    bool Has(int32_t dataType) const;

    // Runs the row of the message's class; false when there is none (or no message). Errors of the action
    // go to the caller.
    bool Dispatch(const MessagePtr& message) const;

    size_t RowCount() const noexcept { return rows_.size(); }

    // ---- Delivery forms: each makes an action for Add, or a step of a row's own action ----------------------

    // Delivery with recovery, for pushed chart data. The arrival line (the text, then the key in double
    // quotes) and the find fail quietly; no open window drops the message. An append that fails closes the
    // window and explains why through the host; the client goes on.
    template <typename Key, typename Find, typename Op>
    auto Recovering(QString logText, Key key, Find find, Op op) const
    {
        return [this, logText = std::move(logText), key, find, op](const auto& message) {
            auto* window = FindOpen(find, message, [&] {
                if (!logText.isEmpty() && host_ && host_->IsDebugShown())
                    host_->DebugAppend(logText + u'"' + key(message) + u'"');
            });
            if (window)
                AppendOrClose(*window, [&] { std::invoke(op, *window, message); });
        };
    }
    // The same without an arrival line.
    template <typename Find, typename Op>
    auto Recovering(Find find, Op op) const
    {
        return Recovering(QString(), [](const auto&) { return QString(); }, std::move(find), std::move(op));
    }

    // Plain delivery: the find fails quietly, the operation's errors go to the caller.
    template <typename Find, typename Op>
    static auto Plain(Find find, Op op)
    {
        return [find, op](const auto& message) {
            if (auto* window = FindOpen(find, message, [] {}))
                std::invoke(op, *window, message);
        };
    }

    // A product chooser's reply: each open chooser of the row hides its wait label and takes the reply, in
    // the order given. With none open the reply is dropped.
    template <typename... Chooser>
    static auto ChooserReply(Chooser... choosers)
    {
        return [choosers...](const auto& reply) {
            auto deliver = [&reply](auto* chooser) {
                if (IsOpen(chooser)) {
                    chooser->HideWaitLabel();
                    chooser->ReflectAll(reply);
                }
            };
            (deliver(choosers()), ...);
        };
    }

    // A window counts as open while it is among the loaded windows.
    static bool IsOpen(const QWidget* window) { return window && LoadedForms::Contains(window); }

    // The text shown when an append failed.
    static QString FailureText(const platform::NumberedError& error);

private:
    using Action = std::function<void(const MessagePtr&)>;
    struct Row {
        int32_t dataType;
        const std::type_info* type;
        Action action;
    };
    void Insert(int32_t dataType, const std::type_info& type, Action action);
    void IndexClasses();
    const Row* Find(const std::type_info& type) const;

    template <typename Find, typename M, typename Log>
    static auto FindOpen(const Find& find, const M& message, Log log)
    {
        decltype(find(message)) window = nullptr;
        TolerantBlock block;
        block.Try(log);
        block.Try([&] { window = find(message); });
        return IsOpen(window) ? window : nullptr;
    }

    template <typename W, typename Append>
    void AppendOrClose(W& window, Append append) const
    {
        QString failure;
        {
            TolerantBlock block;
            try {
                append();
            } catch (...) {
                failure = FailureText(EventBoundary::ToNumberedError(std::current_exception()));
            }
        }
        if (!failure.isNull() && host_)
            host_->DeliveryFailed(&window, failure);
    }

    std::vector<Row> rows_;                                  // by DataType
    platform::DirectIndex<const std::type_info*> classes_; // the address of a row's type_info to the row (one image)
    DispatchHost* host_ = nullptr;
};

// The key texts of the arrival lines: the product codes, and the product codes with the contract month.
struct ProductKeyText {
    template <typename M>
    QString operator()(const M& message) const
    {
        return message.ToriCD() + message.ShiCD() + message.ShnCD();
    }
};
struct ContractKeyText {
    template <typename M>
    QString operator()(const M& message) const
    {
        return message.ToriCD() + message.ShiCD() + message.ShnCD() + message.Gen();
    }
};

} // namespace larkspan
