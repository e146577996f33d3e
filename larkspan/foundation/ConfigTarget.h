#pragma once

#include <QString>
#include <QStringList>

namespace larkspan {

// What an object (a window) tells the settings store about the settings it keeps. The object is also a
// QObject whose listed names are Q_PROPERTYs that can be read and written; ConfigUtil reaches them by name.
class ConfigTarget {
public:
    virtual ~ConfigTarget() = default;

    // The stem of the object's section name; windows return their window class name.
    virtual QString GetConfigName() = 0;
    // Names of the saved properties, also the keys in the settings file. Empty names are skipped.
    virtual QStringList GetConfigPropertyNames() = 0;
};

} // namespace larkspan
