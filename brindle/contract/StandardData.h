#pragma once

#include "brindle/BrindleExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace brindle {

// Contract of a protocol message. Message classes override every operation; a plain StandardData does
// nothing, has an empty source and makes no instances.
class BRINDLE_EXPORT StandardData {
public:
    StandardData() = default;
    virtual ~StandardData();

    // Writes the fields, DataType first, into the source bytes.
    virtual void Build();
    // Reads the fields from the source bytes.
    virtual void Analize();
    // The message body.
    virtual QByteArray GetSource() const;
    virtual void SetSource(const QByteArray& Bytes);
    virtual QString ToString() const;
    // A new, empty object of the same class: the object serves as a prototype.
    virtual std::shared_ptr<StandardData> CreateInstance() const;
    virtual QStringList GetPropertyNames() const;

protected:
    StandardData(const StandardData&) = default;
    StandardData& operator=(const StandardData&) = default;
};

} // namespace brindle
