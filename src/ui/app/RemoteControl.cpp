/*
 * Lets other processes drive the control panel over D-Bus, and holds the calling side too.
 * Register exports the slots and signals; the slots queue their work on a zero timer, so that the
 * caller has its reply before the panel acts. SetRoute checks its arguments before queuing, since
 * an error can reach the caller only until then. Call sends one method call to the owner of the
 * service name and turns the outcome into a text.
 */
#include "ui/app/RemoteControl.h"

#include "core/stepping/PanelActions.h"
#include "core/stepping/mdlRoute.h"
#include "ui/stepping/PanelWidgets.h"
#include "ui/stepping/frmCtl.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

const QString RemoteControl::Service = QStringLiteral("io.github.faravel.Faravel");
const QString RemoteControl::Path = QStringLiteral("/io/github/faravel/Faravel");
const QString RemoteControl::Interface = QStringLiteral("io.github.faravel.Faravel1");

RemoteControl::RemoteControl(frmCtl& ctl) : ctl_(ctl), bus_(QString()) {
    // The panel's StopShown is passed on as StopChanged, which goes out on the bus because the
    // object's signals are exported.
    connect(&ctl_, &frmCtl::StopShown, this, &RemoteControl::StopChanged);
}

RemoteControl::~RemoteControl() {
    if (bus_.isConnected()) bus_.unregisterObject(Path);
}

bool RemoteControl::Register(QDBusConnection bus) {
    // The object is exported before the name is requested, so a caller that finds the name finds
    // the object behind it.
    if (!bus.isConnected() ||
        !bus.registerObject(Path, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals))
        return false;
    bus_ = bus;
    // RequestName with no flags: queued behind a board that has the name, never taking it.
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    request << Service << 0u;
    // The answer is not awaited: true means that the object is exported, not that the name is
    // owned yet.
    bus.asyncCall(request);
    return true;
}

void RemoteControl::run(PanelAction action) {
    // After the reply, from the event loop, as a click comes.
    QTimer::singleShot(0, &ctl_, [ctl = QPointer<frmCtl>(&ctl_), action] {
        // The panel may go between the reply and this turn of the event loop; the action is then
        // dropped.
        if (ctl) ctl->RunAction(action);
    });
}

void RemoteControl::DataStep() {
    run(PanelAction::DataStep);
}
void RemoteControl::DataBack() {
    run(PanelAction::DataBack);
}
void RemoteControl::TapeNext() {
    run(PanelAction::TapeNext);
}
void RemoteControl::TapeBack() {
    run(PanelAction::TapeBack);
}
void RemoteControl::TapeStop() {
    run(PanelAction::TapeStop);
}
void RemoteControl::RouteSet() {
    run(PanelAction::RouteSet);
}
void RemoteControl::DisplayClear() {
    run(PanelAction::DisplayClear);
}
void RemoteControl::LateNight() {
    run(PanelAction::LateNight);
}
void RemoteControl::Backlight() {
    run(PanelAction::Backlight);
}
void RemoteControl::TogglePanel() {
    run(PanelAction::PanelShown);
}
void RemoteControl::FullScreen() {
    run(PanelAction::FullScreen);
}

void RemoteControl::SetRoute(const QString& route, int section) {
    // The number stays text: 00123 passes and reaches KeyInRoute with its zeros, while 123456 and
    // 12a are refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(route).hasMatch()) {
        // A direct call from within the program has no message to answer, so a refusal then
        // returns silently.
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs,
                           QStringLiteral("'%1' is not a route number; give one to five digits.").arg(route));
        return;
    }
    if (section < 1 || section > mdlRoute::MaxSection) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs,
                           QStringLiteral("%1 is not a section; give a number from 1 to 300.").arg(section));
        return;
    }
    if (!ctl_.Command1[1]->isEnabled()) {
        if (calledFromDBus())
            sendErrorReply(Interface + QStringLiteral(".Error.Busy"),
                           QStringLiteral("The control panel takes no route now (the display clear is on, "
                                          "or a dialog is open)."));
        return;
    }
    QTimer::singleShot(0, &ctl_, [ctl = QPointer<frmCtl>(&ctl_), route, section] {
        // Checked again because the button may have been disabled since the reply; with no caller
        // left to tell, the route is dropped.
        if (!ctl || !ctl->Command1[1]->isEnabled()) return;
        ctl->KeyInRoute(route, QString::number(section));
    });
}

QString RemoteControl::Call(const QDBusConnection& bus, const QString& method, const QVariantList& args) {
    if (!bus.isConnected())
        return QCoreApplication::translate("RemoteControl", "no board is running: there is no session bus (%1).")
            .arg(bus.lastError().message());
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, method);
    call.setArguments(args);
    // This waits for the reply, which comes before the panel has acted, so an empty result means
    // accepted, not carried out.
    const QDBusMessage reply = bus.call(call);
    if (reply.type() != QDBusMessage::ErrorMessage) return {};
    // Both errors mean that the name has no owner. Another error keeps its own text, such as
    // SetRoute's refusal of section 0.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return QCoreApplication::translate("RemoteControl", "no board is running (nothing owns %1 on the session bus).")
            .arg(Service);
    return reply.errorMessage();
}
