#pragma once

#include <QString>

namespace larkspan {

// The host's mailbox as the order link sees it: one conversation per item of the host's topic "DdeWindow",
// opened in manual mode (no automatic updates), over which the item's text is requested and a text is poked.
// Every call reports failure by its result; none throws.
class DdeTransport {
public:
    virtual ~DdeTransport();

    // Opens a manual conversation for `item`. False when the host is absent or does not serve the topic.
    virtual bool Open(const QString& item) = 0;
    // The item's current text. False when the conversation is not open, the host ended it or did not answer.
    virtual bool Request(const QString& item, QString& text) = 0;
    // Writes `text` into the item. False when the host refused it or did not answer.
    virtual bool Poke(const QString& item, const QString& text) = 0;
    // Closes the item's conversation; nothing when none is open.
    virtual void Close(const QString& item) = 0;
};

} // namespace larkspan
