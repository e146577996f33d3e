#pragma once

#include "brindle/BrindleExport.h"

#include <QString>
#include <cstdint>

// Support routines of the socket class: error numbers and texts, waits that keep the event loop running,
// name resolution and small conversions. Addresses are IPv4 addresses in network byte order.
namespace brindle::WinsockConstants {

// A Windows or Windows Sockets code c is raised as the number 0x80070000 + c.
constexpr int32_t ErrorBase = int32_t(0x80070000u);
inline constexpr int32_t ErrorNumberFromCode(int32_t code) { return int32_t(uint32_t(code) + uint32_t(ErrorBase)); }

// The Windows Sockets code of a system errno value, or of a getaddrinfo result.
BRINDLE_EXPORT int32_t CodeFromErrno(int err);
BRINDLE_EXPORT int32_t CodeFromAddrInfo(int result);
// The code of the calling thread's last socket failure (errno).
BRINDLE_EXPORT int32_t LastCode();

// Raises the numbered error of a code: text + separator + GetErrorText, or GetErrorText alone for an empty
// text. A code of 0 stands for the last code; an empty source becomes "Brindle".
[[noreturn]] BRINDLE_EXPORT void RaiseApiError(int32_t code, const QString& source, const QString& text,
                                const QString& separator = QStringLiteral("\r\n"));
// RaiseApiError with source "WinsockConstants" and separator CR LF.
[[noreturn]] BRINDLE_EXPORT void RaiseWinsockError(int32_t code, const QString& text = {});

// Our text for a Windows Sockets code. A raised number (bit 15 clear) is taken back to its low 16 bits, so
// 0x80072745 gives the text of 10053. Codes without a text give an empty text.
BRINDLE_EXPORT QString GetErrorText(int32_t code, const QString& separator = QStringLiteral("\r\n"));

// Longest wait of one send or receive step for the socket to become ready.
constexpr int32_t WaitTimeoutMs = 15000;

// Receives exactly `length` bytes into `data` (MSG_PEEK leaves them waiting), waiting while the event loop runs
// when they have not all arrived. A peer that closes first raises 10054 instead of leaving the loop spinning;
// a cancel raises 10004, a wait beyond WaitTimeoutMs 10060; every failure carries the receive-failure text.
BRINDLE_EXPORT void ReceiveBytes(int fd, char* data, int32_t length, bool peek, const bool* cancelFlag);

// Millisecond counter since the system started, suspends included (monotonic, wrapping at 32 bits), and the signed distance from one reading to a later one.
BRINDLE_EXPORT uint32_t TickCount();
BRINDLE_EXPORT int32_t TickDifference(uint32_t first, uint32_t second);

// Waits until the descriptor reports one of the poll events, running the event loop meanwhile. Returns 1
// when ready, 0 when the time-out passed or the cancel flag (if given) became true. A time-out of 0 or less
// waits without limit; a negative fd only waits.
BRINDLE_EXPORT int WaitOnSocket(int fd, short events, int32_t timeoutMs, const bool* cancelFlag);
// Waits the milliseconds while the event loop runs; the cancel flag ends it early. Nothing for 0 or less.
BRINDLE_EXPORT void WaitMilliseconds(int32_t milliseconds, const bool* cancelFlag);

BRINDLE_EXPORT bool IsIPAddress(const QString& text);
BRINDLE_EXPORT uint32_t ResolveHost(const QString& text);
BRINDLE_EXPORT uint32_t GetAddrFromHostName(const QString& name);
BRINDLE_EXPORT QString GetHostNameFromAddr(uint32_t address);
BRINDLE_EXPORT QString GetAddrText(uint32_t address);

BRINDLE_EXPORT QString TrimAtNull(const QString& text);
inline constexpr bool IsValidHandle(int64_t value) { return value != 0 && value != -1; }
inline constexpr bool IsInvalidHandle(int64_t value) { return !IsValidHandle(value); }
inline constexpr uint8_t LoByte(int32_t value) { return uint8_t(value & 0xFF); }
inline constexpr int32_t HiWord(int32_t value) { return value >> 16; }
inline constexpr int16_t LoWord(int32_t value) { return int16_t(uint16_t(uint32_t(value) & 0xFFFF)); }
inline constexpr int16_t MakeWord(uint8_t high, uint8_t low) { return int16_t(uint16_t(high << 8 | low)); }

} // namespace brindle::WinsockConstants
