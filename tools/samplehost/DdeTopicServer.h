#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace larkspan {

// The sample host's mailbox for the topic "DdeWindow", served on the peer connection: requests return an item's
// text, a poke stores the order line, reports it and then takes the order by emptying the item, at once or
// after `takeDelayMs`, so the client's next send on that item waits until then.
class DdeTopicServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "z___.DdeWindow")   // DdeTopicContract::InterfaceName
public:
    explicit DdeTopicServer(int takeDelayMs = 0, QObject* parent = nullptr);

    static bool IsItem(const QString& item);

public slots:
    bool Open(const QString& item);
    QString Request(const QString& item);
    bool Poke(const QString& item, const QString& text);

signals:
    // An order line reached the item.
    void Poked(const QString& item, const QString& line);

private:
    int takeDelayMs_;
    QHash<QString, QString> items_;
};

} // namespace larkspan
