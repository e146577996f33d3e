#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace larkspan {

// The rules for the texts that name a product's codes and contract month (ToriCD, ShiCD, ShnCD, SCOCD, Gen)
// and for the customer's login codes, wherever the client takes them from the host to store, send or key a
// window with, or keeps them in its saved lists. The one place of their limits, in CP932 bytes, the unit of the
// wire and of the settings files:
// - a code or month: at most 32 bytes (the masters' longest code takes 6, an SCO book's month pair 12). A saved
//   list of windows to reopen reads back at most 10239 bytes; its longest entry (an SCO book: five codes, four
//   ":" and the closing ",") then takes 165, so every list holds at least 62 windows;
// - a login code: at most 64 bytes; it goes only into the login request.
// A request built from such texts stays far below the 1048576 bytes a frame may carry.
//
// Refused in both kinds: control characters (a line break would end a saved line, and the settings file then
// refuses the whole value; a NUL would cut it) and characters CP932 cannot hold (they would be saved and sent as
// "?", naming another product). Refused in codes and months also the separators of the saved texts: "," and ":"
// of the lists of windows to reopen, "." and "]" of the windows' section names ("ItaWindow.<codes>"), and a
// blank at either end, which the settings file drops from a value or a section's name.
class CodeText {
public:
    enum class Kind { Code, Login };

    static constexpr qsizetype MaxCodeBytes = 32;
    static constexpr qsizetype MaxLoginBytes = 64;

    // Why the text cannot be taken as one of that kind, or an empty text when it can.
    static QString Fault(Kind kind, QStringView text);
    // Why the codes cannot make an entry of a saved list ("code 4: a control character"), or an empty text.
    static QString Fault(const QStringList& codes);
};

} // namespace larkspan
