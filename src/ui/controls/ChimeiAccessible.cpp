/*
 * Makes the stop-name strip readable to assistive technology. Shown stores the strip's text as a
 * dynamic property on the widget and announces the change; StripAccessible reads the same property
 * back through ShownText whenever it is queried, so it holds no copy that could go stale. Install
 * registers the factory through which Qt obtains that interface for a strip.
 */
#include "ui/controls/ChimeiAccessible.h"

#include "ui/controls/ChimeiCtl_C.h"
#include "ui/platform/AccessibleDeferral.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace ChimeiAccessible {
namespace {

// Kept on the strip itself, so that it goes with the strip.
const char* const ShownProperty = "faravelShownName";

// Presents the strip both as a widget and as a text. All answers about content come from shown(),
// so name, value, character count and substrings agree with each other.
class StripAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StripAccessible(QWidget* strip) : QAccessibleWidget(strip, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast matters: with two base classes, the text interface lies at its own address
        // within the object, and a void pointer to the object itself would be misread by the
        // caller.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value) return shown();
        return QAccessibleWidget::text(t);
    }

    // The text interface: read-only, one line, no caret or selection.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Single characters are not located; the strip's whole rectangle stands for each of them.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QString shown() const { return ShownText(widget()); }
};

QAccessibleInterface* StripInterface(const QString& className, QObject* object) {
    // Returning null leaves the object to the other factories. The class name test also makes the
    // cast to QWidget below valid.
    if (className != QLatin1StringView(ChimeiCtl_C::staticMetaObject.className())) return nullptr;
    // Asked before the placeholder factory, which was installed first: it keeps its turn.
    if (platform::AccessibleDeferred(object)) return nullptr;
    return new StripAccessible(static_cast<QWidget*>(object));
}

} // namespace

void Install() {
    // A static local is initialised once, so the factory is registered a single time however many
    // strips call this.
    static const bool installed = [] {
        QAccessible::installFactory(StripInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void Shown(QWidget* strip, const QString& shown) {
    // Setting the same name again raises no events, so a reader does not repeat it.
    if (ShownText(strip) == shown) return;
    // Stored before the events go out, because a reader may ask for the text while handling them.
    strip->setProperty(ShownProperty, shown);
    // Only a listening reader is told: asking for the interface would make one.
    if (QAccessible::isActive()) {
        QAccessibleEvent named(strip, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleTextUpdateEvent changed(strip, 0, QString(), shown);
        QAccessible::updateAccessibility(&changed);
    }
}

QString ShownText(const QWidget* strip) {
    // A strip that was never given a name has no such property, which reads as an empty text.
    return strip->property(ShownProperty).toString();
}

} // namespace ChimeiAccessible
