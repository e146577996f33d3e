#pragma once

#include "larkspan/messages/MessageCatalogue.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace larkspan {

// What a family's table is made of: one entry per class, built and sorted at compile time. A family that gives
// one DataType to two of its classes does not compile; the catalogue checks across families when it joins them.
class MessageTable {
public:
    template <typename T>
    static std::shared_ptr<brindle::StandardData> Make()
    {
        return std::make_shared<T>();
    }

    template <std::size_t N>
    static consteval std::array<MessageCatalogue::Entry, N> Sorted(std::array<MessageCatalogue::Entry, N> entries)
    {
        std::sort(entries.begin(), entries.end(),
                  [](const MessageCatalogue::Entry& a, const MessageCatalogue::Entry& b) { return a.dataType < b.dataType; });
        for (std::size_t i = 1; i < N; ++i) {
            if (entries[i - 1].dataType == entries[i].dataType)
                throw "two message classes of one family share a DataType";
        }
        return entries;
    }
};

} // namespace larkspan

// One line per class: the class's own DataType constant is its key.
#define LARK_MESSAGE_ENTRY(Class) \
    ::larkspan::MessageCatalogue::Entry{Class::kDataType, &::larkspan::MessageTable::Make<Class>, #Class}
