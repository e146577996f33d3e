#pragma once

#include "brindle/transport/TcpControl.h"

#include <QByteArrayView>
#include <QTimer>

namespace brindle {

// Reaches the connection control's internals for tests and benchmarks: the receive entry that the
// offline timer and the socket handler share, the log folder and the timing constants.
class TcpTestPeer {
public:
    static bool Receive(TcpControl& control, QByteArrayView bytes)
    {
        return control.ReceiveBytes(bytes.data(), bytes.size());
    }
    static qsizetype Fill(const TcpControl& control) { return control.fill_; }
    static void SetLogFolder(TcpControl& control, const QString& folder) { control.logFolder_ = folder; }
    static void SetConnectTimeout(TcpControl& control, int ms) { control.WSock->SetConnectTimeout(ms); }
    static void SetFileSettle(TcpControl& control, int ms) { control.fileSettleMs_ = ms; }
    static void OfflineTick(TcpControl& control) { control.tmrOffline_Timer(); }
    static const QTimer& OfflineTimer(const TcpControl& control) { return *control.tmrOffline; }
};

} // namespace brindle
