#pragma once

#include "larkspan/foundation/FormLoadState.h"

#include <QWidget>
#include <array>

class QLineEdit;

namespace larkspan {

class DdeTransport;

// The hidden window that carries order lines to the host's mailbox, one channel per kind of window an order
// comes from. A send waits until the host has emptied the channel's item, so the host takes one order at a
// time per channel, then writes the line into it. Every failure gives false and nothing else: no message,
// no log, no error to the caller.
class DdeWindow : public QWidget {
    Q_OBJECT
public:
    enum class Channel { Ita, DailyChart, Nedan };

    // `transport` may be null (no host link): every send then fails at once. It must outlive the window.
    explicit DdeWindow(DdeTransport* transport);
    ~DdeWindow() override;

    void Load();
    // Ends every wait in progress with false, then unloads.
    void Unload();
    bool IsLoaded() const { return state_.IsLoaded(); }

    bool SendNariyukiFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                             const QString& B2Kbn);
    bool SendSashineFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                            const QString& B2Kbn, const QString& Nedan);
    bool SendNariyukiFromDailyChart(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen, const QString& B2Kbn);
    bool SendSashineFromDailyChart(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen, const QString& B2Kbn, const QString& Nedan);
    bool SendNariyukiFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                               const QString& B2Kbn);
    bool SendSashineFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                              const QString& B2Kbn, const QString& Nedan);

    // Sends a line its caller has already joined ("ToriCD:ShiCD:ShnCD:Gen:B2Kbn[:Nedan]") on `channel`.
    bool SendOrderLine(Channel channel, const QString& line);

    // The channel's text box and busy flag, as the last exchange left them.
    QString ChannelText(Channel channel) const;
    bool IsBusy(Channel channel) const;

    // The host's item each channel is linked to.
    static QString ItemName(Channel channel);

    // How long a wait lets the program run between two requests of a full item, in milliseconds.
    static constexpr int PollInterval = 100;
    void SetPollInterval(int milliseconds) { pollInterval_ = milliseconds; }

signals:
    // The window began to unload: waits in progress end.
    void Unloading();

private:
    enum class LinkMode { None, Manual };
    struct Link {
        QLineEdit* box = nullptr;
        LinkMode mode = LinkMode::None;
        bool busy = false;
    };

    bool Exchange(Channel channel, const QString& line);
    bool WaitForEmptyItem(Channel channel);
    // Lets the program run for one poll interval. False when the window unloaded or went meanwhile.
    bool Pause();
    Link& LinkOf(Channel channel) { return links_[size_t(channel)]; }
    const Link& LinkOf(Channel channel) const { return links_[size_t(channel)]; }

    DdeTransport* transport_;
    std::array<Link, 3> links_;
    int pollInterval_ = PollInterval;
    bool unloading_ = false;
    FormLoadState state_{this};
};

} // namespace larkspan
