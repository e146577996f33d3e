/*
 * Appends the fifteen price-board value fields to a key type's own fields, so one template serves
 * both price-board pushes. NedanData passes ContractKeyMessage as Key and FxNedanData passes
 * ProductKeyMessage. Fields() puts the value descriptors after Key::Fields(), so each push's field
 * list is its codes followed by its values.
 */
#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The fifteen display values of a price-board push after its key: Key is ContractKeyMessage for the
// exchange board (four codes) or ProductKeyMessage for the FX board (three codes). Every value travels
// as the server's display text.
template <typename Key>
class NedanValueMessage : public Key {
    // Fields() refers to each property's member by its trailing-underscore name. A property added
    // here but left out of Fields() does not appear in the descriptor tuple.
    LARK_MESSAGE_PROPERTY(QString, Zenjitsu)
    LARK_MESSAGE_PROPERTY(QString, Hajimari)
    LARK_MESSAGE_PROPERTY(QString, HajimariAsa)
    LARK_MESSAGE_PROPERTY(QString, Taka)
    LARK_MESSAGE_PROPERTY(QString, Yasu)
    LARK_MESSAGE_PROPERTY(QString, Genzai)
    LARK_MESSAGE_PROPERTY(QString, UriKehai)
    LARK_MESSAGE_PROPERTY(QString, KaiKehai)
    LARK_MESSAGE_PROPERTY(QString, Ayumi1)
    LARK_MESSAGE_PROPERTY(QString, Ayumi2)
    LARK_MESSAGE_PROPERTY(QString, Kijyun)
    LARK_MESSAGE_PROPERTY(QString, Tyouire)
    LARK_MESSAGE_PROPERTY(QString, Deki)
    LARK_MESSAGE_PROPERTY(QString, Zenjituhi)
    LARK_MESSAGE_PROPERTY(QString, Zenjituhiritu)

public:
    // Because this is static and constexpr, the descriptor list can be read from the type alone,
    // with no instance.
    static constexpr auto Fields()
    {
        // Key's fields come first. For FxNedanData the tuple holds three codes and then the
        // fifteen values, eighteen descriptors in all; for NedanData the four codes make nineteen.
        return std::tuple_cat(Key::Fields(),
                              std::tuple{MessageField<&NedanValueMessage::Zenjitsu_>{"(前日)", "Zenjitsu"},
                                         MessageField<&NedanValueMessage::Hajimari_>{"(始値)", "Hajimari"},
                                         MessageField<&NedanValueMessage::HajimariAsa_>{"(始値朝)", "HajimariAsa"},
                                         MessageField<&NedanValueMessage::Taka_>{"(高値)", "Taka"},
                                         MessageField<&NedanValueMessage::Yasu_>{"(安値)", "Yasu"},
                                         MessageField<&NedanValueMessage::Genzai_>{"(現在)", "Genzai"},
                                         MessageField<&NedanValueMessage::UriKehai_>{"(売気)", "UriKehai"},
                                         MessageField<&NedanValueMessage::KaiKehai_>{"(買気)", "KaiKehai"},
                                         MessageField<&NedanValueMessage::Ayumi1_>{"(歩１)", "Ayumi1"},
                                         MessageField<&NedanValueMessage::Ayumi2_>{"(歩２)", "Ayumi2"},
                                         MessageField<&NedanValueMessage::Kijyun_>{"(基準)", "Kijyun"},
                                         MessageField<&NedanValueMessage::Tyouire_>{"(帳入)", "Tyouire"},
                                         MessageField<&NedanValueMessage::Deki_>{"(出来)", "Deki"},
                                         MessageField<&NedanValueMessage::Zenjituhi_>{"(前比)", "Zenjituhi"},
                                         MessageField<&NedanValueMessage::Zenjituhiritu_>{"(前比率)", "Zenjituhiritu"}});
    }

protected:
    // The constructor is protected, so only a derived class such as NedanData or FxNedanData can
    // construct one.
    NedanValueMessage() = default;
};

} // namespace larkspan
