// The host's mailbox as the order link reads it: a send waits while the host's item holds a text, then
// writes the order line. Input: a byte of flags (bit 0: the host serves the item, bit 1: it takes the poke,
// bit 2: it stops answering after the texts), the channel in the next byte, then up to three texts (UTF-8,
// separated by NUL) that the item holds at the send's requests before it is empty. A send succeeds only when
// the item was opened, emptied and poked; the channel's box shows the last text the link saw.
#include "fuzz/WindowHarness.h"

#include "larkspan/hub/DdeTransport.h"
#include "larkspan/hub/DdeWindow.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

using larkspan::DdeWindow;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class ScriptedMailbox : public larkspan::DdeTransport {
public:
    bool Open(const QString&) override { return serves; }
    bool Request(const QString&, QString& text) override
    {
        if (next < texts.size()) {
            text = texts[next++];
            return true;
        }
        text.clear();
        return !silentAfter;
    }
    bool Poke(const QString&, const QString& line) override
    {
        poked = line;
        return takes;
    }
    void Close(const QString&) override {}

    bool serves = true;
    bool takes = true;
    bool silentAfter = false;
    QList<QString> texts;
    qsizetype next = 0;
    QString poked;
};

ScriptedMailbox* Mailbox = nullptr;
DdeWindow* Window = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    windowharness::Start(argc, argv);
    Mailbox = new ScriptedMailbox;
    Window = new DdeWindow(Mailbox);
    // A wait for a full item runs the event loop once rather than for 100 ms: an input that fills the item
    // costs no wall time.
    Window->SetPollInterval(0);
    Window->Load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    ScriptedMailbox& mailbox = *Mailbox;
    mailbox.serves = data[0] & 1;
    mailbox.takes = data[0] & 2;
    mailbox.silentAfter = data[0] & 4;
    mailbox.texts = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2))
                        .split(QChar(0))
                        .mid(0, 3);
    // An empty text ends the wait: the texts after it are never asked for.
    if (const qsizetype empty = mailbox.texts.indexOf(QString()); empty >= 0)
        mailbox.texts = mailbox.texts.mid(0, empty + 1);
    mailbox.next = 0;
    mailbox.poked.clear();
    const auto channel = DdeWindow::Channel(data[1] % 3);
    const QString line = QStringLiteral("01:1:11:202612:1:1250");

    const bool sent = Window->SendOrderLine(channel, line);
    const bool emptied = mailbox.serves && (mailbox.texts.contains(QString()) || !mailbox.silentAfter);
    Check(sent == (emptied && mailbox.takes));
    Check(mailbox.poked == (emptied ? line : QString()));
    Check(!Window->IsBusy(channel));
    if (emptied)
        Check(Window->ChannelText(channel) == line);
    return 0;
}
