#pragma once

#include "core/board/ModernLayout.h"
#include "core/board/ModernView.h"
#include "core/platform/DisplayClock.h"

#include <QImage>
#include <QObject>
#include <functional>

class DrawnItem;
namespace platform {
class Host;
}

class QPainter;
class QWidget;

// Today's board, the modern style: a header with the route number in its box, the
// destination and the clock; the stop-name strip (the board's own, laid over it) with the
// next stops beside it; the signs of the fares shown; and a cell per ticket, up to 150, with
// the adults' and children's fares in turn or both, cash and IC in two lines, as chosen.
// It paints what it is handed (ModernView) at the display clock's time, for the board that
// holds it (Form1 paints it in place of the classic face): the alternation's turns and the
// clock's minutes are calls on the clock while it is active, so its picture at any display
// time can be drawn (FrameAt).
class ModernBoard : public QObject {
    Q_OBJECT
public:
    explicit ModernBoard(platform::Host& host, QObject* parent = nullptr);
    ~ModernBoard() override;

    static QSize Size() { return {ModernLayout::Width, ModernLayout::Height}; }

    // Shown on the board: the clock's calls run (none while the classic face shows).
    void setActive(bool active);
    bool active() const { return active_; }

    // A new stop (another row) starts the alternation again with the adults' turn.
    void setView(const ModernView& view);
    const ModernView& view() const { return view_; }
    void setOptions(const ModernOptions& options);
    const ModernOptions& options() const { return options_; }
    // The language the names are shown in at a display time (the strip's turn); none: "ja".
    void setLanguageAt(std::function<QString(qint64)> languageAt);
    QString LanguageAt(qint64 ms) const;

    // The lines each cell shows at display time `ms`, and the grid they are laid in.
    std::vector<ModernTier> TiersAt(qint64 ms) const;
    ModernLayout::Grid GridAt(qint64 ms) const;
    // The board as it shows at display time `ms` (at or after the stop was shown), at its
    // own size from p's origin, without the strip, which draws itself over StripRect().
    void paint(QPainter& p, qint64 ms) const;
    QImage FrameAt(qint64 ms) const;

    // What a screen reader finds on `board` (the widget that paints it) while the modern face
    // shows: the route, the destination, the clock, the stops after the one shown, the signs
    // and a cell per ticket, each read as one text (ModernReading) where it is drawn; a
    // listening reader is told of each change.
    void ReadOn(QWidget* board);
    int ReadableCount() const;
    DrawnItem* Readable(int index) const;

signals:
    // The picture changed: the holder paints again.
    void changed();

public slots:
    // The names' language may have changed (the strip turned to another name).
    void LanguageTurned();

private:
    platform::Host& host_;
    void paintHeader(QPainter& p, const QString& language) const;
    void paintNextStops(QPainter& p, const QString& language) const;
    void paintSigns(QPainter& p, const std::vector<ModernTier>& tiers, qint64 ms) const;
    void paintCells(QPainter& p, const std::vector<ModernTier>& tiers) const;
    // The clock's calls: the alternation's next turn, the next minute.
    void arm();
    void disarm();
    friend class ModernPart;
    QString ReadingOf(int part) const;
    void FollowReaders();

    ModernView view_;
    ModernOptions options_;
    std::function<QString(qint64)> languageAt_;
    bool active_ = false;
    qint64 shownAt_ = 0; // display time the stop was shown
    platform::DisplayClock::Id turnCall_ = 0;
    platform::DisplayClock::Id minuteCall_ = 0;
    std::vector<DrawnItem*> parts_; // the header's parts, then the cells
    std::vector<QString> told_;     // what each read when a reader was last told
};
