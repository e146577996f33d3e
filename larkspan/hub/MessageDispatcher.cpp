#include "larkspan/hub/MessageDispatcher.h"

#include <algorithm>

namespace larkspan {

void MessageDispatcher::Insert(int32_t dataType, const std::type_info& type, Action action)
{
    auto at = std::lower_bound(rows_.begin(), rows_.end(), dataType,
                               [](const Row& row, int32_t key) { return row.dataType < key; });
    if (at != rows_.end() && at->dataType == dataType) {
        at->type = &type;
        at->action = std::move(action);
    } else {
        rows_.insert(at, Row{dataType, &type, std::move(action)});
    }
    IndexClasses();
}

// The address of a class's type_info names the class only while every object of it and these rows are
// linked into one image: the message classes are a static library that no shared library or module links,
// which the build checks (cmake/OneImage.cmake). Comparing addresses spares a hash of the class's name per
// message that std::type_index would cost.
void MessageDispatcher::IndexClasses()
{
    std::vector<const std::type_info*> types;
    types.reserve(rows_.size());
    for (const Row& row : rows_)
        types.push_back(row.type);
    classes_.Build(types);
}

bool MessageDispatcher::Has(int32_t dataType) const
{
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), dataType,
                                     [](const Row& row, int32_t key) { return row.dataType < key; });
    return at != rows_.end() && at->dataType == dataType;
}

const MessageDispatcher::Row* MessageDispatcher::Find(const std::type_info& type) const
{
    const size_t at = classes_.Find(&type);
    return at == decltype(classes_)::None ? nullptr : &rows_[at];
}

bool MessageDispatcher::Dispatch(const MessagePtr& message) const
{
    if (!message)
        return false;
    const Row* row = Find(typeid(*message));
    if (!row)
        return false;
    row->action(message);
    return true;
}

QString MessageDispatcher::FailureText(const platform::NumberedError& error)
{
    if (error.Number() == OutOfImageMemory) {
        return QStringLiteral("メモリ不足のため、日中足／日足／板情報／値段表を表示できません。\r\n"
                              "日中足／日足／板情報／値段表の表示数、画面サイズを減少させてください。");
    }
    return QString::number(error.Number()) + u':' + error.Description();
}

} // namespace larkspan
