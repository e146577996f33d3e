#pragma once

#include "brindle/codec/FixByteArray.h"
#include "brindle/contract/StandardData.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// Smallest message that nests: a DataType and one String field. Counts the instances its prototype makes,
// so tests can see that reading objects never touches the prototype itself.
class ProbeMessage : public brindle::StandardData {
public:
    static constexpr int32_t kDataType = 0x11111;

    explicit ProbeMessage(QString name = {}) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }
    int32_t DataType() const { return dataType_; }
    int CreatedCount() const { return created_; }

    void Build() override
    {
        brindle::FixByteArray buffer;
        buffer.AppendLong(dataType_);
        buffer.AppendString(name_);
        source_ = buffer.ToArray();
    }
    void Analize() override
    {
        brindle::FixByteArray buffer;
        buffer.Union(source_);
        dataType_ = buffer.ReadLong();
        name_ = buffer.ReadString();
    }
    QByteArray GetSource() const override { return source_; }
    void SetSource(const QByteArray& Bytes) override { source_ = Bytes; }
    std::shared_ptr<brindle::StandardData> CreateInstance() const override
    {
        ++created_;
        return std::make_shared<ProbeMessage>();
    }

private:
    int32_t dataType_ = kDataType;
    QString name_;
    QByteArray source_;
    mutable int created_ = 0;
};
