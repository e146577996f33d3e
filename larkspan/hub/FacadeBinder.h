#pragma once

#include "larkspan/hub/FacadeArguments.h"
#include "platform/automation/AutomationInterface.h"
#include "platform/core/NumberedError.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

namespace larkspan {

// Binds C++ member functions into an automation table by their signatures: each argument is taken from the
// call's list by its C++ type, by-reference arguments (non-const lvalue references) are written back, and the
// result becomes the reply. A signature that differs from the table's member (count, types, by-reference
// marks, result) is refused with InvalidCall, so a method can only be bound as hosts call it. The binding names
// the arguments that are checked before the method runs and as what (FacadeArguments); a call with one that
// breaks its kind's rule never reaches the method. An argument not named is taken as it comes.
//
//   FacadeBinder<InfoFacade> bind(methods, facade);
//   bind.Add<&InfoFacade::GetVersionInfo>(u"GetVersionInfo");
//   bind.Add<&InfoFacade::LoadMain>(u"LoadMain", {{u"CustCD", Login}, {u"AuthCD", Login}});
template <typename Object>
class FacadeBinder {
public:
    FacadeBinder(platform::AutomationInterface& methods, Object& object) : methods_(methods), object_(object) {}

    template <auto Method>
    void Add(QStringView name, std::initializer_list<FacadeArguments::Checked> checked = {})
    {
        Add(name, checked, Method);
    }

private:
    template <typename T>
    using Plain = std::remove_cvref_t<T>;
    template <typename T>
    static constexpr bool IsOut = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

    template <typename T>
    static constexpr platform::AutomationType TypeOf()
    {
        using platform::AutomationType;
        if constexpr (std::is_void_v<T>)
            return AutomationType::None;
        else if constexpr (std::is_same_v<T, QString>)
            return AutomationType::String;
        else if constexpr (std::is_same_v<T, int32_t>)
            return AutomationType::Long;
        else if constexpr (std::is_same_v<T, bool>)
            return AutomationType::Boolean;
        else if constexpr (std::is_same_v<T, int64_t>)
            return AutomationType::Handle;
        else
            static_assert(sizeof(T) == 0, "no automation type for this C++ type");
    }

    template <typename T>
    static T From(const QVariant& value)
    {
        if constexpr (std::is_same_v<T, QString>)
            return value.toString();
        else if constexpr (std::is_same_v<T, int32_t>)
            return value.toInt();
        else if constexpr (std::is_same_v<T, bool>)
            return value.toBool();
        else
            return value.toLongLong();
    }

    template <typename T>
    static QVariant To(const T& value)
    {
        if constexpr (std::is_same_v<T, int64_t>)
            return QVariant(qlonglong(value));
        else
            return QVariant(value);
    }

    template <typename R, typename... A>
    void Check(QStringView name) const
    {
        const platform::AutomationMember* member = methods_.Find(name);
        const platform::AutomationType types[] = {TypeOf<Plain<A>>()..., platform::AutomationType::None};
        const bool outs[] = {IsOut<A>..., false};
        bool same = member && member->Parameters.size() == qsizetype(sizeof...(A))
                    && member->Result == TypeOf<Plain<R>>();
        for (size_t i = 0; same && i < sizeof...(A); ++i)
            same = member->Parameters[qsizetype(i)].Type == types[i] && member->Parameters[qsizetype(i)].ByRef == outs[i];
        if (!same)
            throw platform::NumberedError::InvalidCall(QStringLiteral("FacadeBinder: ") + name.toString());
    }

    template <typename R, typename C, typename... A>
    void Add(QStringView name, std::initializer_list<FacadeArguments::Checked> checked, R (C::*method)(A...))
    {
        Check<R, A...>(name);
        Object* object = &object_;
        methods_.Bind(name, [object, method, arguments = FacadeArguments(*methods_.Find(name), checked)](
                                QVariantList& args) {
            arguments.Check(args);
            return Call<R, C, A...>(object, method, args, std::index_sequence_for<A...>{});
        });
    }

    template <typename R, typename C, typename... A, size_t... I>
    static QVariant Call(Object* object, R (C::*method)(A...), QVariantList& args, std::index_sequence<I...>)
    {
        std::tuple<Plain<A>...> values{From<Plain<A>>(args.value(qsizetype(I)))...};
        QVariant result;
        if constexpr (std::is_void_v<R>)
            std::invoke(method, object, std::get<I>(values)...);
        else
            result = To(std::invoke(method, object, std::get<I>(values)...));
        ((IsOut<A> && qsizetype(I) < args.size() ? void(args[qsizetype(I)] = To(std::get<I>(values))) : void()), ...);
        return result;
    }

    platform::AutomationInterface& methods_;
    Object& object_;
};

} // namespace larkspan
