#pragma once

// What the window-family targets share: an offscreen application with a client configuration folder in
// memory and message boxes answered at once, the real message parser, and the key every target's windows
// are opened with. A parsed message gets that key before it is handed on, so that the fuzzer's bytes go
// to the values the windows store and paint rather than to finding a window.
#include "fuzz/MemoryFolder.h"
#include "fuzz/PushRecords.h"

#include "brindle/contract/StandardData.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/messages/InfoDataParser.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"
#include "platform/dialogs/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <exception>
#include <memory>

namespace windowharness {

using pushrecords::Key;
using pushrecords::SetKey;
using pushrecords::TheKey;

// The application and the configuration folder, made once before the first input and never destroyed
// (the windows of a target live as long as the process).
inline void Start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(*argc, *argv);
    static MemoryFolder* folder = new MemoryFolder;
    Q_UNUSED(application);
    QFile settings(folder->FilePath(QStringLiteral("Larkspan_.exe.dat")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(platform::Cp932Codec::Encode(u"[MainWindow]\r\nHostAddress=127.0.0.1\r\nHostPort=1\r\n"));
    larkspan::Common::SetConfigFolder(folder->Path() + u'/');
    platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) {
        return platform::MessageBox::Answer::Ok;
    });
}

// The error logs a failed append writes go in the memory folder; they are dropped now and then so that a
// long run does not fill it.
inline void DropErrorLogs()
{
    static unsigned runs = 0;
    if (++runs % 1024 != 0)
        return;
    QDir folder(larkspan::Common::ConfigFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.err")}, QDir::Files))
        folder.remove(name);
}

inline std::shared_ptr<brindle::StandardData> Parse(const pushrecords::Record& record)
{
    static larkspan::InfoDataParser parser;
    return parser.Parse(record.body);
}

// Runs a delivery as the client's event boundary does: an error it raises is the client's to report (or,
// for a chart's push, the reason to close the chart); true when it ran through.
template <typename F>
bool Deliver(F&& delivery)
{
    try {
        delivery();
        return true;
    } catch (const platform::NumberedError&) {
    } catch (const std::exception&) {
    }
    return false;
}

// The message as class M with the key set, or null when it is of another class.
template <typename M>
M* Keyed(const std::shared_ptr<brindle::StandardData>& message)
{
    auto* typed = dynamic_cast<M*>(message.get());
    if (typed)
        SetKey(*typed, TheKey());
    return typed;
}

} // namespace windowharness
