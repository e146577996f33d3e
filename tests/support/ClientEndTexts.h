#pragma once

#include <QString>

namespace larkspan::test {

// The texts the client shows when it ends itself, as tests expect them word for word.
inline const QString NotConnectedText = QStringLiteral("情報サーバーに接続できませんでした。終了します。");
inline const QString LoginRefusedText = QStringLiteral("情報サーバーへの認証に失敗しました。");
inline const QString TimeoutText = QStringLiteral("タイムアウトが発生しました。サーバーとの接続が、切断されました。");
// The server closed the connection (the leading blank is part of the text).
inline const QString PeerClosedText = QStringLiteral(" サーバーとの接続が、切断されました。");
inline const QString SendFailedText = QStringLiteral("サーバーとの接続が、切断されました。");

} // namespace larkspan::test
