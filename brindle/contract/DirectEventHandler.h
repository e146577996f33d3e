#pragma once

#include "brindle/BrindleExport.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace brindle {

class StandardData;
class TcpControl;

// Receives the connection control's notifications by direct calls in place of its signals. Each operation
// gets the calling control as EventSource; the arguments are those of the signals of the same names.
// A plain DirectEventHandler ignores everything.
class BRINDLE_EXPORT DirectEventHandler {
public:
    DirectEventHandler() = default;
    virtual ~DirectEventHandler();

    virtual void SocketConnected(TcpControl& EventSource);
    virtual void SocketClosed(TcpControl& EventSource);
    virtual void SocketError(TcpControl& EventSource, int32_t Number, QString& Description, int32_t Scode,
                             const QString& Source, const QString& HelpFile, int32_t HelpContext,
                             bool& CancelDisplay);
    virtual void SendComplete(TcpControl& EventSource);
    virtual void SendProgress(TcpControl& EventSource, int32_t BytesSent, int32_t BytesRemaining);
    // objData is null for a frame that could not be made into a message.
    virtual void DataArrival(TcpControl& EventSource, const std::shared_ptr<StandardData>& objData);
    virtual void RecieveProgress(TcpControl& EventSource, int32_t bytesRequest, int32_t bytesCurrent);

protected:
    DirectEventHandler(const DirectEventHandler&) = default;
    DirectEventHandler& operator=(const DirectEventHandler&) = default;
};

} // namespace brindle
