/*
 * Draws a fare board from a stored view, options and a display time, and offers the same content
 * to a screen reader. New views and options are stored, the clock calls are booked again and
 * changed() asks the holder to paint. paint() works out the language and fare tiers once for its
 * time and hands them to the painting steps. shownAt_ is the common origin of the alternation:
 * tiers, signs and the next turn are all measured from it. ReadOn() creates the readable parts,
 * and from then on changed() also drives FollowReaders().
 */
#include "ui/board/ModernBoard.h"

#include "core/platform/Host.h"
#include "ui/board/DrawnItem.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

const QColor Panel(10, 13, 18);
const QColor HeaderTop(24, 52, 96);
const QColor HeaderBottom(14, 34, 66);
const QColor StripBox(0, 0, 0);
const QColor Band(44, 54, 68);
const QColor CellFace(0, 0, 0);
const QColor Muted(150, 160, 175);
const QColor AdultCash(255, 255, 255);
const QColor AdultIc(110, 231, 168);
const QColor ChildCash(255, 138, 194);
const QColor ChildIc(255, 190, 222);
const QColor IcSign(46, 170, 110);
const QColor ChildSign(226, 60, 140);

// Crisp text, as an LCD shows it: the CJK face of the language, so that Chinese and
// Korean take their own forms.
QFont Face(const QString& language, int pixels, bool bold = true) {
    // The Japanese face also serves every code not matched below, such as the "en" used for the IC
    // tags.
    QString family = QStringLiteral("Noto Sans CJK JP");
    if (language == u"zh-Hans") family = QStringLiteral("Noto Sans CJK SC");
    else if (language == u"zh-Hant") family = QStringLiteral("Noto Sans CJK TC");
    else if (language == u"ko") family = QStringLiteral("Noto Sans CJK KR");
    QFont f(family);
    // QFont refuses a pixel size of zero or less, so a size computed from a tiny cell is raised to
    // 1.
    f.setPixelSize(std::max(1, pixels));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Digits of even width for the fares and the clock.
QFont Digits(int pixels, bool bold = true) {
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(std::max(1, pixels));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Shrinks the font until the text fits the width.
QFont Fitted(QFont font, const QString& text, int width) {
    // Goes down one pixel at a time and stops at 8, even if the text is still wider than asked.
    // The font must be sized in pixels: one sized in points reports -1 here and would come back
    // unshrunk.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QColor LineColour(const ModernTier& tier) {
    if (tier.child) return tier.ic ? ChildIc : ChildCash;
    return tier.ic ? AdultIc : AdultCash;
}

// Lit is a filled plate with `ink` text; unlit is an outline and text in the fill colour with its
// brightness divided by 2.2. The text takes the painter's current font, so callers set that first,
// and the outline takes the current brush, which must be empty for the plate to stay hollow.
void Badge(QPainter& p, const QRect& r, const QString& text, const QColor& fill, const QColor& ink, bool lit) {
    QPainterPath path;
    path.addRoundedRect(QRectF(r), 5, 5);
    if (lit) {
        p.fillPath(path, fill);
        p.setPen(ink);
    } else {
        p.setPen(QPen(fill.darker(220), 1.5));
        p.drawPath(path);
        p.setPen(fill.darker(220));
    }
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace

// A part of the board as a screen reader finds it: drawn by the board, read by its text.
class ModernPart : public DrawnItem {
public:
    // The values are indexes into parts_: the header's parts come first and ticket n sits at
    // FirstCell + n - 1, so ticket 1 is part 5. A new header part has to go before FirstCell.
    enum Kind { Route, Destination, Clock, NextStops, Signs, FirstCell };
    ModernPart(QWidget* board, const ModernBoard& modern, int part) : DrawnItem(board), modern_(modern), part_(part) {}
    void paint(QPainter&) const override {} // the board paints it with the rest
    // The text is worked out anew at each request, so a part holds no copy that could fall behind
    // the board.
    QString accessibleName() const override { return modern_.ReadingOf(part_); }
    void Told() { nameChanged(); }

private:
    const ModernBoard& modern_;
    int part_;
};

ModernBoard::ModernBoard(platform::Host& host, QObject* parent) : QObject(parent), host_(host) {}

ModernBoard::~ModernBoard() {
    // The booked calls capture this object, so none may stay pending once it is gone.
    disarm();
}

void ModernBoard::setView(const ModernView& view) {
    // Compared before view_ is overwritten. New fares for the same row and stop keep the
    // alternation's phase; only a change of row or stop restarts it. shownAt_ must be set before
    // arm(), which counts the next turn from it.
    const bool newStop = view.row != view_.row || view.stop != view_.stop;
    view_ = view;
    if (newStop) shownAt_ = host_.Clock().Now();
    arm();
    emit changed();
}

void ModernBoard::setOptions(const ModernOptions& options) {
    // Equal options leave the booked calls alone and cause no repaint. Changed ones do not touch
    // shownAt_, so the alternation goes on from the same origin.
    if (options == options_) return;
    options_ = options;
    arm();
    emit changed();
}

void ModernBoard::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    // Only starts or stops the clock calls; no changed() is emitted, so painting after a switch is
    // up to the caller.
    arm();
}

void ModernBoard::setLanguageAt(std::function<QString(qint64)> languageAt) {
    languageAt_ = std::move(languageAt);
    emit changed();
}

QString ModernBoard::LanguageAt(qint64 ms) const {
    // Both a missing function and an empty answer from it fall back to "ja".
    const QString language = languageAt_ ? languageAt_(ms) : QString();
    return language.isEmpty() ? QStringLiteral("ja") : language;
}

void ModernBoard::LanguageTurned() {
    emit changed();
}

std::vector<ModernTier> ModernBoard::TiersAt(qint64 ms) const {
    // The tiers depend on the time since the stop was shown, not on the absolute time: with
    // shownAt_ at 10000, ms 13000 asks for the lines at 3000.
    return ModernTier::Shown(options_, view_.hasIc, ms - shownAt_);
}

ModernLayout::Grid ModernBoard::GridAt(qint64 ms) const {
    // A view without cells is laid out as if it had one, so GridFor is never asked for zero
    // tickets.
    return ModernLayout::GridFor(std::max<int>(1, int(view_.cells.size())), int(TiersAt(ms).size()));
}

void ModernBoard::disarm() {
    platform::DisplayClock& clock = host_.Clock();
    clock.Cancel(turnCall_);
    clock.Cancel(minuteCall_);
    // An id of 0 means nothing is booked.
    turnCall_ = minuteCall_ = 0;
}

// Books at most one call for the next turn and one for the next minute. Each call books again when
// it fires, so the chain runs until disarm(). Starting with disarm() keeps repeated calls from
// leaving two chains running.
void ModernBoard::arm() {
    disarm();
    if (!active_) return;
    platform::DisplayClock& clock = host_.Clock();
    const qint64 now = clock.Now();
    if (options_.child == ModernOptions::Child::Alternate && !view_.cells.empty()) {
        // At least 1 ms, as the next line divides by it.
        const qint64 turn = std::max(1, options_.tierMs);
        // The first turn boundary strictly after now. With shownAt_ 1000, turn 5000 and now 12500,
        // two turns are complete, so the next is at 1000 + 3 * 5000 = 16000. At exactly 11000 it
        // is also 16000, so a call firing on its boundary does not book the same moment again.
        const qint64 next = shownAt_ + ((now - shownAt_) / turn + 1) * turn;
        turnCall_ = clock.CallAt(next, this, [this] {
            // This call is spent, so its id is cleared before arm() cancels whatever is still
            // booked.
            turnCall_ = 0;
            emit changed();
            arm();
        });
    }
    if (options_.clock) {
        const QTime wall = host_.Now().time();
        // The minute is the wall clock's but the call is booked in display time, so only the
        // remainder carries over: at 12:34:56.250 intoMinute is 56250 and the call comes 3750 ms
        // from now.
        const qint64 intoMinute = qint64(wall.second()) * 1000 + wall.msec();
        minuteCall_ = clock.CallAt(now + 60000 - intoMinute, this, [this] {
            minuteCall_ = 0;
            emit changed();
            arm();
        });
    }
}

void ModernBoard::ReadOn(QWidget* board) {
    // The parts are made once; a later call, even with another widget, changes nothing.
    if (!parts_.empty()) return;
    // Parts for the largest ticket count are made up front, so a new view only moves them and
    // their indexes stay fixed.
    for (int part = 0; part < ModernPart::FirstCell + ModernLayout::MaxTickets; ++part)
        parts_.push_back(new ModernPart(board, *this, part));
    parts_[ModernPart::Route]->setGeometry(ModernLayout::RouteBoxRect());
    parts_[ModernPart::Destination]->setGeometry(ModernLayout::DestinationRect());
    parts_[ModernPart::Clock]->setGeometry(ModernLayout::ClockRect());
    parts_[ModernPart::NextStops]->setGeometry(ModernLayout::NextStopsRect());
    parts_[ModernPart::Signs]->setGeometry(ModernLayout::SignBarRect());
    // Connected after the parts exist, then run once by hand so that the view already set is
    // placed without waiting for a change.
    connect(this, &ModernBoard::changed, this, &ModernBoard::FollowReaders);
    FollowReaders();
}

int ModernBoard::ReadableCount() const {
    // Counts only cells the view holds: 12 cells give 5 + 12 = 17, though parts exist for more
    // tickets.
    return parts_.empty() ? 0 : ModernPart::FirstCell + int(view_.cells.size());
}

DrawnItem* ModernBoard::Readable(int index) const {
    return index >= 0 && index < ReadableCount() ? parts_[size_t(index)] : nullptr;
}

// The text of one part. An empty text for a header part means it is not drawn, and FollowReaders()
// hides the part by it.
QString ModernBoard::ReadingOf(int part) const {
    switch (part) {
    case ModernPart::Route: return ModernReading::Route(view_);
    case ModernPart::Destination: return ModernReading::Destination(view_, options_);
    case ModernPart::Clock:
        return options_.clock ? host_.Now().toString(QStringLiteral("H:mm")) : QString();
    case ModernPart::NextStops: return ModernReading::NextStops(view_, options_);
    case ModernPart::Signs:
        return view_.cells.empty()
                   ? QString()
                   : ModernReading::Signs(options_, view_.hasIc, host_.Clock().Now() - shownAt_);
    // Turns the index back into a ticket number counted from 1: part 5 is ticket 1, part 16 is
    // ticket 12.
    default: return ModernReading::Cell(view_, options_, part - ModernPart::FirstCell + 1);
    }
}

void ModernBoard::FollowReaders() {
    if (parts_.empty()) return;
    // The grid is taken again at each change, as it depends on the number of cells and of lines
    // per cell.
    const ModernLayout::Grid grid = GridAt(host_.Clock().Now());
    for (int ticket = 1; ticket <= int(view_.cells.size()); ++ticket)
        parts_[size_t(ModernPart::FirstCell + ticket - 1)]->setGeometry(grid.cell(ticket));
    for (int part = 0; part < ModernPart::FirstCell; ++part)
        parts_[size_t(part)]->setVisible(!ReadingOf(part).isEmpty());
    // Only a listening reader is told, of what changed.
    if (!QAccessible::isActive()) {
        // Forgetting the old texts means that a reader that starts later is told of every
        // non-empty part at the next change, since resize() below fills in empty strings.
        told_.clear();
        return;
    }
    told_.resize(parts_.size());
    for (int part = 0; part < ReadableCount(); ++part) {
        QString now = ReadingOf(part);
        if (now == told_[size_t(part)]) continue;
        told_[size_t(part)] = std::move(now);
        static_cast<ModernPart*>(parts_[size_t(part)])->Told();
    }
}

QImage ModernBoard::FrameAt(qint64 ms) const {
    // The image's pixels start undefined; paint() covers them all with the panel colour first.
    QImage image(Size(), QImage::Format_RGB32);
    QPainter p(&image);
    paint(p, ms);
    return image;
}

void ModernBoard::paint(QPainter& p, qint64 ms) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(QPoint(0, 0), Size()), Panel);
    const QString language = LanguageAt(ms);
    // Worked out once, so the signs and the cells always agree on which fares are showing.
    const std::vector<ModernTier> tiers = TiersAt(ms);
    paintHeader(p, language);
    paintNextStops(p, language);
    paintSigns(p, tiers, ms);
    paintCells(p, tiers);
    p.restore();
}

void ModernBoard::paintHeader(QPainter& p, const QString& language) const {
    const QRect header = ModernLayout::HeaderRect();
    QLinearGradient shade(header.topLeft(), header.bottomLeft());
    shade.setColorAt(0, HeaderTop);
    shade.setColorAt(1, HeaderBottom);
    p.fillRect(header, shade);

    if (!view_.routeNumber.isEmpty()) {
        const QRect box = ModernLayout::RouteBoxRect();
        QPainterPath path;
        path.addRoundedRect(QRectF(box), 8, 8);
        p.fillPath(path, Qt::white);
        p.setPen(HeaderBottom);
        // Leaves 8 pixels free on each side of the number inside its box.
        p.setFont(Fitted(Face(QStringLiteral("ja"), 40), view_.routeNumber, box.width() - 16));
        p.drawText(box, Qt::AlignCenter, view_.routeNumber);
    }

    const QString destination = ModernWords::Destination(ModernView::In(view_.destination, language), language);
    if (!destination.isEmpty()) {
        const QRect r = ModernLayout::DestinationRect();
        p.setPen(Qt::white);
        p.setFont(Fitted(Face(language, 36), destination, r.width()));
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, destination);
    }

    if (options_.clock) {
        const QRect r = ModernLayout::ClockRect();
        p.setPen(Qt::white);
        p.setFont(Digits(44));
        // The same source and format as ReadingOf() uses, so the time drawn and the time read
        // match.
        p.drawText(r, Qt::AlignVCenter | Qt::AlignRight, host_.Now().toString(QStringLiteral("H:mm")));
    }
}

void ModernBoard::paintNextStops(QPainter& p, const QString& language) const {
    // The strip's panel: the strip itself lies over it.
    p.fillRect(ModernLayout::StripRect().adjusted(-8, -4, 8, 4), StripBox);

    const QRect r = ModernLayout::NextStopsRect();
    // The strip's panel above is filled even when no stops follow.
    if (view_.nextStops.empty()) return;
    p.setPen(Muted);
    p.setFont(Face(language, 14));
    const int titleWidth = 64;
    p.drawText(QRect(r.left(), r.top(), titleWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               ModernWords::NextStopsTitle(language));
    // A line down the stops, a stop a dot.
    const int lineX = r.left() + titleWidth + 8;
    // The box is ruled for three rows and nothing here limits the count, so the view must hold at
    // most three stops to stay inside it. With a height of 90 the rows are 30 high, and for three
    // stops the line runs from 15 to 75, dot centre to dot centre.
    const int rowHeight = r.height() / 3;
    const int shown = int(view_.nextStops.size());
    p.setPen(QPen(Muted, 3));
    p.drawLine(lineX, r.top() + rowHeight / 2, lineX, r.top() + rowHeight * (shown - 1) + rowHeight / 2);
    for (int i = 0; i < shown; ++i) {
        const QRect row(r.left(), r.top() + i * rowHeight, r.width(), rowHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? QColor(Qt::white) : Muted);
        p.drawEllipse(QPoint(lineX, row.center().y()), 5, 5);
        const QString name = ModernView::In(view_.nextStops[size_t(i)], language);
        const QRect text(lineX + 16, row.top(), r.right() - lineX - 16, row.height());
        p.setPen(i == 0 ? QColor(Qt::white) : Muted);
        p.setFont(Fitted(Face(language, 18), name, text.width()));
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    // The dots' brush must not stay set: paintSigns() comes next, and its unlit badges would be
    // filled with it.
    p.setBrush(Qt::NoBrush);
}

void ModernBoard::paintSigns(QPainter& p, const std::vector<ModernTier>& tiers, qint64 ms) const {
    const QRect bar = ModernLayout::SignBarRect();
    p.setPen(Muted);
    p.setFont(Face(QStringLiteral("ja"), 16));
    p.drawText(bar, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("整理券番号　運賃"));
    if (view_.cells.empty()) return;

    // Whose fares: both signs, the one shown lit (both where both are shown).
    const bool childTurn = ModernTier::ChildTurn(options_, ms - shownAt_);
    const bool both = options_.child == ModernOptions::Child::Both;
    p.setFont(Face(QStringLiteral("ja"), 18));
    int x = bar.left() + 200;
    const int h = bar.height() - 4;
    const QRect adult(x, bar.top() + 2, 120, h);
    Badge(p, adult, QStringLiteral("大人"), AdultCash, Panel, both || !childTurn);
    // A 120 pixel sign and a gap of 8. x moves on only past signs that are drawn, so without the
    // children's sign the media signs stand further left.
    x += 128;
    if (options_.child != ModernOptions::Child::Off) {
        Badge(p, QRect(x, bar.top() + 2, 120, h), QStringLiteral("こども"), ChildSign, Qt::white, both || childTurn);
        x += 128;
    }
    // The media, where the route has IC fares and they are shown.
    const bool ic = std::any_of(tiers.begin(), tiers.end(), [](const ModernTier& t) { return t.ic; });
    if (ic) {
        x += 24;
        Badge(p, QRect(x, bar.top() + 2, 90, h), QStringLiteral("現金"), Muted, Panel, true);
        x += 98;
        Badge(p, QRect(x, bar.top() + 2, 90, h), QStringLiteral("IC"), IcSign, Qt::white, true);
        x += 98;
    }
    // How a cell reads, line by line, where it holds more than one.
    if (tiers.size() > 1) {
        QStringList order;
        // Follows the order of the tiers, which is also the cells' order from the top. Adult cash
        // and adult IC give "大人現金 / 大人IC"; without IC the medium is left out, as in "大人 / こども".
        for (const ModernTier& t : tiers)
            order << QString(t.child ? QStringLiteral("こども") : QStringLiteral("大人")) +
                         (ic ? (t.ic ? QStringLiteral("IC") : QStringLiteral("現金")) : QString());
        p.setPen(Muted);
        p.setFont(Face(QStringLiteral("ja"), 14, false));
        p.drawText(QRect(x + 16, bar.top(), bar.right() - x - 16, bar.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("上から ") + order.join(QStringLiteral(" / ")));
    }
}

void ModernBoard::paintCells(QPainter& p, const std::vector<ModernTier>& tiers) const {
    if (view_.cells.empty()) return;
    const ModernLayout::Grid grid = ModernLayout::GridFor(int(view_.cells.size()), int(tiers.size()));
    const QFont bandFont = Digits(std::max(9, grid.bandHeight() - 4));
    const QFont fareFont = Digits(grid.fontPixels);
    const QFont tagFont = Face(QStringLiteral("en"), std::max(8, grid.fontPixels / 2));
    const int tagWidth = QFontMetrics(tagFont).horizontalAdvance(QStringLiteral("IC")) + 4;
    const int fareWidth = QFontMetrics(fareFont).horizontalAdvance(QStringLiteral("0000"));
    // Decided once for the whole grid, from a four-digit fare with a tag's width on both sides. If
    // the fare takes 40 and the tag 12, a cell needs 40 + 24 + 4 = 68 pixels; in narrower cells
    // the tags are dropped so that they cannot run into the fare.
    const bool roomForTag = grid.cellWidth >= fareWidth + 2 * tagWidth + 4;
    // Tickets count from 1 and cells from 0. The index below is unchecked, so the grid must not
    // hold more tickets than the count passed to GridFor.
    for (int ticket = 1; ticket <= grid.tickets; ++ticket) {
        const QRect cell = grid.cell(ticket);
        p.fillRect(cell, CellFace);
        const QRect band(cell.left(), cell.top(), cell.width(), grid.bandHeight());
        p.fillRect(band, Band);
        p.setPen(Qt::white);
        p.setFont(bandFont);
        p.drawText(band, Qt::AlignCenter, QString::number(ticket));
        const ModernView::Cell& fares = view_.cells[size_t(ticket - 1)];
        for (size_t i = 0; i < tiers.size(); ++i) {
            const QRect line = grid.line(ticket, int(i));
            const ModernTier& tier = tiers[i];
            const QString text = tier.of(fares);
            // A ticket without an IC fare (none handed out yet, past the IC table) has no line to name.
            if (tier.ic && roomForTag && !text.isEmpty()) {
                p.setPen(IcSign);
                p.setFont(tagFont);
                p.drawText(line.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("IC"));
            }
            p.setPen(LineColour(tier));
            p.setFont(fareFont);
            p.drawText(line.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }
}
