#pragma once

#include "brindle/contract/StandardData.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace larkspan {

// The one table from DataType to message class, joined once from the families' tables (each beside its
// classes) and sorted by DataType, with a direct index, so a lookup is about one probe without any
// allocation; an unknown DataType simply finds nothing.
class MessageCatalogue {
public:
    using Factory = std::shared_ptr<brindle::StandardData> (*)();

    struct Entry {
        int32_t dataType;
        Factory create;
        const char* className;
    };

    // A new, empty object of the class registered for the DataType, or null when none is.
    static std::shared_ptr<brindle::StandardData> Create(int32_t dataType);
    static const Entry* Find(int32_t dataType) noexcept;
    // Every entry, ascending by DataType.
    static std::span<const Entry> Entries() noexcept;

    // The tables as one, ascending by DataType. Two entries with one DataType are a defect of the build:
    // std::logic_error naming both classes.
    static std::vector<Entry> Join(std::initializer_list<std::span<const Entry>> tables);
};

} // namespace larkspan
