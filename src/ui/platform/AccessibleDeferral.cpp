#include "ui/platform/AccessibleDeferral.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

class Placeholder;

// The placeholders alive: Qt's cache deletes one with its widget.
std::unordered_set<Placeholder*>& placeholders() {
    static std::unordered_set<Placeholder*> live;
    return live;
}

// Invalid, so Qt's events drop it as they drop a widget without an interface.
class Placeholder : public QAccessibleInterface {
public:
    explicit Placeholder(QObject* object) : object_(object) { placeholders().insert(this); }
    ~Placeholder() override { placeholders().erase(this); }
    Placeholder(const Placeholder&) = delete;
    Placeholder& operator=(const Placeholder&) = delete;

    bool isValid() const override { return false; }
    QObject* object() const override { return object_; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invalid = true;
        return s;
    }

private:
    QObject* object_;
};

// What the platform last said of a reader, besides what it says when asked.
bool& readerActive() {
    static bool active = false;
    return active;
}

bool& deferring() {
    static bool installed = false;
    return installed;
}

// Asked first for every class a widget is, most derived first: the first answer ends the
// search, so a placeholder spares the walk through the rest.
QAccessibleInterface* PlaceholderFor(const QString&, QObject* object) {
    if (!AccessibleDeferred(object)) return nullptr;
    return new Placeholder(object);
}

void RemovePlaceholders() {
    const std::vector<Placeholder*> standing(placeholders().begin(), placeholders().end());
    for (Placeholder* p : standing)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(p));
}

class ReaderWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        readerActive() = active;
        if (active) RemovePlaceholders();
    }
};

} // namespace

void DeferAccessibleInterfaces() {
    if (deferring()) return;
    deferring() = true;
    static ReaderWatch watch;
    QAccessible::installActivationObserver(&watch);
    QAccessible::installFactory(PlaceholderFor);
}

bool AccessibleDeferred(const QObject* object) {
    return deferring() && object && object->isWidgetType() && !readerActive() && !QAccessible::isActive();
}

int AccessiblePlaceholders() {
    return static_cast<int>(placeholders().size());
}

} // namespace platform
