#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {

// Properties of a control saved by name, as a window keeps its design values:
// a value equal to its default is omitted; a missing name reads as the default.
class PropertyBag {
public:
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
        if (value == defaultValue)
            values_.remove(name);
        else
            values_.insert(name, value);
    }
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const {
        return values_.value(name, defaultValue);
    }
    // A name in ASCII, made a string only where the bag holds anything: a control of the
    // board reads a dozen names from an empty bag fifty times over at start-up.
    QVariant ReadProperty(QLatin1StringView name, const QVariant& defaultValue) const {
        if (values_.isEmpty()) return defaultValue;
        return values_.value(QString(name), defaultValue);
    }
    bool contains(const QString& name) const { return values_.contains(name); }
    const QVariantMap& values() const { return values_; }
    void set(const QString& name, const QVariant& value) { values_.insert(name, value); }

private:
    QVariantMap values_;
};

} // namespace platform
