#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantList>

class frmCtl;
enum class PanelAction;

// The running board on the session bus, for scripts, pedals and stream decks: a method
// for each action of the panel, SetRoute, and StopChanged whenever the board shows
// another stop.
class RemoteControl : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.faravel.Faravel1")
public:
    static const QString Service;
    static const QString Path;
    static const QString Interface;

    explicit RemoteControl(frmCtl& ctl);
    ~RemoteControl() override;

    // Puts the object on the bus and asks for the name without waiting for the answer; a
    // second board waits in the bus's queue and takes the name when the first one ends.
    // False where there is no bus.
    bool Register(QDBusConnection bus);

    // The client side (faravel --remote): calls the method on the board that owns the
    // name. Empty on success, else what to tell the user.
    static QString Call(const QDBusConnection& bus, const QString& method, const QVariantList& args);

public slots:
    // Each runs what its button runs, when the button could be pressed; the reply does not
    // wait for it (a route set takes three seconds).
    void DataStep();
    void DataBack();
    void TapeNext();
    void TapeBack();
    void TapeStop();
    void RouteSet();
    void DisplayClear();
    void LateNight();
    void Backlight();
    void TogglePanel();
    void FullScreen();
    // Keys the route (one to five digits, kept as written) and the section (1 to 300) in
    // on the keypad and presses its "リセット". Refused while the keypad cannot be used.
    void SetRoute(const QString& route, int section);

signals:
    void StopChanged(int number, const QString& name);

private:
    void run(PanelAction action);
    frmCtl& ctl_;
    QDBusConnection bus_;
};
