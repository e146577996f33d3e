#pragma once

#include <QObject>
#include <QString>

namespace larkspan {

// Copies one named property from one object to another. Declared by the system for completeness;
// nothing implements or calls it.
class CopyStrategy {
public:
    virtual ~CopyStrategy();
    virtual void CopyProperty(const QString& strName, QObject* objSrc, QObject* objDest) = 0;
};

} // namespace larkspan
