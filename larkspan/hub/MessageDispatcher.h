#pragma once

#include "brindle/contract/StandardData.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace larkspan {

// The table of incoming messages: one action per message class, found by the object's class (not by its
// writable DataType) in one hash lookup. A class without a row is dropped. Each window family adds its rows
// with one Add each.
class MessageDispatcher {
public:
    using MessagePtr = std::shared_ptr<brindle::StandardData>;

    // Adds the row of class M. The action takes (const M&) or, when it keeps the object, (const M&, const
    // MessagePtr&). A second row for the same class replaces the first.
    template <typename M, typename F>
    void Add(F action)
    {
        rows_[std::type_index(typeid(M))] = [action = std::move(action)](const MessagePtr& message) {
            const M& typed = static_cast<const M&>(*message);
            if constexpr (std::is_invocable_v<F, const M&, const MessagePtr&>)
                action(typed, message);
            else
                action(typed);
        };
    }

    template <typename M>
    bool Has() const
    {
        return rows_.count(std::type_index(typeid(M))) != 0;
    }

    // Runs the row of the message's class; false when there is none (or no message). Errors of the action
    // go to the caller.
    bool Dispatch(const MessagePtr& message) const
    {
        if (!message)
            return false;
        const auto row = rows_.find(std::type_index(typeid(*message)));
        if (row == rows_.end())
            return false;
        row->second(message);
        return true;
    }

    size_t RowCount() const noexcept { return rows_.size(); }

private:
    std::unordered_map<std::type_index, std::function<void(const MessagePtr&)>> rows_;
};

} // namespace larkspan
