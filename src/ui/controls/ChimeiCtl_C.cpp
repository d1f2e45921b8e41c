#include "ui/controls/ChimeiCtl_C.h"
#include "core/platform/Color.h"
#include "core/platform/Host.h"

#include "core/companion/ByteString.h"
#include "core/controls/ChimeiLayout.h"
#include "core/controls/DotGlyph.h"
#include "core/platform/Cp932.h"
#include "core/platform/FontResolver.h"
#include "core/platform/PropertyBag.h"
#include "ui/controls/ChimeiAccessible.h"
#include "ui/platform/ServerPicture.h"

#include <utility>

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// Thousandths of a pixel the surface moves per millisecond at Speed 1: Speed / 200
// pixels per nominal pass.
constexpr qint64 MilliPerMsAtSpeed1 = ChimeiCtl_C::NominalPassesPerSecond / 200;

// Whole pixels of a position held in thousandths of a pixel, halves away from zero.
int toPixel(qint64 milli) {
    const qint64 px = milli >= 0 ? (milli + 500) / 1000 : -((-milli + 500) / 1000);
    return static_cast<int>(std::clamp<qint64>(px, -1000000000, 1000000000));
}

QVariant colorValue(uint32_t c) {
    return QVariant::fromValue<uint>(c);
}

// Rows of dots a surface of SurfaceHeight pixels holds on the 3-pixel pitch.
constexpr int DotRows = (ChimeiCtl_C::SurfaceHeight + DotGlyph::DotPitch - 1) / DotGlyph::DotPitch;

// The first and last columns of the box with a black pixel; (0, -1) for none.
std::pair<int, int> InkColumns(const QImage& box) {
    int left = box.width();
    int right = -1;
    for (int j = 0; j < box.height(); ++j) {
        const auto* row = reinterpret_cast<const QRgb*>(box.constScanLine(j));
        for (int i = 0; i < box.width(); ++i)
            if ((row[i] & 0x00FFFFFF) == 0) {
                left = std::min(left, i);
                right = std::max(right, i);
            }
    }
    return right < 0 ? std::pair{0, -1} : std::pair{left, right};
}

// One cell's character into a blank box, in the face the font mode gives it.
void PrintCell(GlyphBox& box, const QString& cell, int16_t fontMode, bool bold) {
    const QString text = DotGlyph::HorizontalForm(cell);
    box.setFontName(DotGlyph::FamilyFor(fontMode, DotGlyph::CharCode(text)));
    box.setFontBold(bold);
    box.setCurrentY(0);
    box.Print(text);
}

// The two-byte slice of a name from byte `first` (counted from 1), as text. Half
// of a split double-byte character is no character: it draws nothing.
QString Slice(const QByteArray& bytes, int first) {
    return companion::MidB_ASCII(bytes, first, 2).remove(QChar(0xFFFD));
}

} // namespace

ChimeiCtl_C::ChimeiCtl_C(platform::Host& host, QWidget* parent) : ChimeiCtl_C(host, parent, 0x00BEFF) {}

ChimeiCtl_C::ChimeiCtl_C(platform::Host& host, QWidget* parent, uint32_t initialForeColor)
    : QWidget(parent), host_(host), foreColor_(initialForeColor) {
    frameColor_ = backColor_;
    ChimeiAccessible::Install();
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(FrameWidth, SurfaceHeight);
    resetSurface(FrameWidth);
}

void ChimeiCtl_C::resetSurface(int width) {
    s_ = Surface{};
    s_.wide = width > FrameWidth;
    if (s_.wide) {
        s_.dots =
            QImage((width + DotGlyph::DotPitch - 1) / DotGlyph::DotPitch, DotRows, QImage::Format_Indexed8);
        s_.dots.setColorTable({platform::FromBgr(backColor_).rgb()});
        s_.dots.fill(0);
    } else {
        const qreal dpr = devicePixelRatioF();
        s_.pixels = QImage(static_cast<int>(std::ceil(width * dpr)),
                           static_cast<int>(std::ceil(SurfaceHeight * dpr)), QImage::Format_RGB32);
        s_.pixels.setDevicePixelRatio(dpr);
        s_.pixels.fill(platform::FromBgr(backColor_));
    }
    s_.width = width;
    update();
}

void ChimeiCtl_C::clearStrip() {
    if (s_.wide) {
        s_.dots.setColorTable({platform::FromBgr(backColor_).rgb()});
        s_.dots.fill(0);
    } else {
        s_.pixels.fill(platform::FromBgr(backColor_));
    }
    frameColor_ = backColor_;
    s_.tileFrom = -1;
    update();
}

uchar ChimeiCtl_C::dotIndex(uint32_t color) {
    const QRgb rgb = platform::FromBgr(color).rgb();
    QList<QRgb> table = s_.dots.colorTable();
    for (qsizetype i = 1; i < table.size(); ++i)
        if (table[i] == rgb) return static_cast<uchar>(i);
    if (table.size() >= 256) return 255; // a name in more colours than that keeps its last one
    table.append(rgb);
    s_.dots.setColorTable(table);
    return static_cast<uchar>(table.size() - 1);
}

void ChimeiCtl_C::drawBoxDots(const GlyphBox& box, int x, int y, uint32_t color) {
    if (s_.wide) {
        // Every cell of a wide surface stands on the dot pitch.
        box.DrawDotsOnGrid(s_.dots, x / DotGlyph::DotPitch, y / DotGlyph::DotPitch, dotIndex(color));
        s_.tileFrom = -1;
    } else {
        box.DrawDots(s_.pixels, x, y, platform::FromBgr(color));
    }
    update();
}

QImage ChimeiCtl_C::SurfaceImage() const {
    if (!s_.wide) return s_.pixels;
    const qreal dpr = devicePixelRatioF();
    QImage image(static_cast<int>(std::ceil(s_.width * dpr)),
                 static_cast<int>(std::ceil(SurfaceHeight * dpr)), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(platform::FromBgr(backColor_));
    QPainter p(&image);
    const QList<QRgb> table = s_.dots.colorTable();
    for (int j = 0; j < s_.dots.height(); ++j) {
        const uchar* row = s_.dots.constScanLine(j);
        for (int i = 0; i < s_.dots.width(); ++i)
            if (row[i] != 0)
                p.fillRect(QRect(DotGlyph::DotPitch * i, DotGlyph::DotPitch * j, DotGlyph::DotSize,
                                 DotGlyph::DotSize),
                           QColor::fromRgb(table.value(row[i])));
    }
    return image;
}

// Background on the gaps between dots: drawn over the dot grid scaled to the pitch,
// it leaves each dot its 2 x 2 pixels.
const QImage& ChimeiCtl_C::gapMask(qreal dpr) const {
    const QRgb back = platform::FromBgr(backColor_).rgb();
    const int w = (FrameWidth / DotGlyph::DotPitch + 2) * DotGlyph::DotPitch;
    const int h = DotRows * DotGlyph::DotPitch;
    const QSize device(static_cast<int>(std::ceil(w * dpr)), static_cast<int>(std::ceil(h * dpr)));
    if (gapMask_.size() != device || gapMask_.devicePixelRatio() != dpr ||
        gapMask_.pixel(device.width() - 1, 0) != back) {
        gapMask_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
        gapMask_.setDevicePixelRatio(dpr);
        gapMask_.fill(Qt::transparent);
        QPainter p(&gapMask_);
        for (int x = DotGlyph::DotSize; x < w; x += DotGlyph::DotPitch)
            p.fillRect(QRect(x, 0, DotGlyph::DotPitch - DotGlyph::DotSize, h), QColor::fromRgb(back));
        for (int y = DotGlyph::DotSize; y < h; y += DotGlyph::DotPitch)
            p.fillRect(QRect(0, y, w, DotGlyph::DotPitch - DotGlyph::DotSize), QColor::fromRgb(back));
    }
    return gapMask_;
}

void ChimeiCtl_C::setBackColor(uint32_t c) {
    backColor_ = c;
    // The turns' surfaces were drawn on the old colour: the rotation ends with the name.
    LeaveRotation();
    clearStrip();
}

void ChimeiCtl_C::setAppearance(int16_t v) {
    // The frame has no border, so the look itself shows nothing; the surface is painted anew.
    appearance_ = v;
    LeaveRotation();
    const uint32_t frame = frameColor_;
    clearStrip();
    frameColor_ = frame;
    s_.tileFrom = -1;
}

void ChimeiCtl_C::setFontBold(bool v) {
    fontBold_ = v;
    glyph_.setFontBold(v);
}

void ChimeiCtl_C::Refresh() {
    repaint();
}

void ChimeiCtl_C::DrawDot54(int32_t X, int32_t Y, const QString& strText) {
    glyph_.Cls();
    if (strText.isEmpty()) return;
    PrintCell(glyph_, strText, fontMode_, fontBold_);
    drawBoxDots(glyph_, X, Y, foreColor_);
}

void ChimeiCtl_C::PrepareName(const QString& text) const {
    // The modern board's turns and names outside code page 932 are drawn when shown.
    if (turnsSource_ || text.isEmpty() || !platform::EncodeCp932(text)) return;
    const QByteArray bytes = platform::EncodeCp932Lossy(text);
    const int n = static_cast<int>(std::min<qsizetype>(bytes.size(), INT_MAX));
    const ChimeiLayout::Layout layout = ChimeiLayout::ForName(n, prefixMode() != 0);
    GlyphBox box;
    // The prefix keeps the face of the last character drawn where its mode names none.
    box.setFontName(glyph_.fontName());
    if (prefixMode() != 0) preparePrefix(box);
    box.setFontSize(glyph_.fontSize());
    box.setFontBold(false);
    for (int i = 1; i <= layout.slices; ++i) {
        const QString slice = Slice(bytes, 2 * i - 1);
        if (slice.isEmpty()) continue;
        box.Cls();
        PrintCell(box, slice, fontMode_, fontBold_);
    }
}

void ChimeiCtl_C::SetChimei(const QString& strText) {
    if (turnsSource_ && !strText.isEmpty()) {
        const QList<ChimeiTurn> turns = turnsSource_(strText);
        if (!turns.isEmpty()) {
            SetChimeiTurns(turns);
            if (rotating_) text_ = strText;
            return;
        }
    }
    LeaveRotation();
    clearStrip();
    text_ = strText;
    ChimeiAccessible::Shown(this, strText.isEmpty() || prefixMode() == 0 ? strText
                                                                       : QStringLiteral("次は ") + strText);
    // A scroll goes on over the blank surface until the next name.
    if (strText.isEmpty()) return;

    surfaceX_ = 0;
    DrawName(strText, QString(), prefixMode() != 0);
    // A name that scrolls starts from its beginning, whatever ran before; one that fits ends the scroll.
    if (s_.scrolls)
        ScrollChimei();
    else
        StopScrolling();
}

void ChimeiCtl_C::DrawName(const QString& text, const QString& language, bool prefix, bool turn) {
    if (ChimeiTurns::IsJapaneseScript(language) && platform::EncodeCp932(text)) {
        // The name is encoded once; every cell is a slice of those bytes.
        const QByteArray bytes = platform::EncodeCp932Lossy(text);
        const int n = companion::LenB_ASCII(bytes);
        const ChimeiLayout::Layout layout = ChimeiLayout::ForName(turn && n % 2 == 1 ? n + 1 : n, prefix);
        resetSurface(layout.surfaceWidth);
        s_.scrolls = layout.scrolls;
        if (prefix) drawPrefix();
        for (int i = 1; i <= layout.slices; ++i)
            DrawDot54(layout.firstX + layout.pitch * (i - 1), 0, Slice(bytes, 2 * i - 1));
        return;
    }
    if (turn && ChimeiTurns::Packs(text)) {
        DrawPacked(text, language, prefix);
        return;
    }
    int units = 0;
    const QStringList cells = ChimeiTurns::Cells(text, &units);
    const ChimeiLayout::Layout layout = ChimeiLayout::ForName(turn && units % 2 == 1 ? units + 1 : units, prefix);
    resetSurface(layout.surfaceWidth);
    s_.scrolls = layout.scrolls;
    if (prefix) drawPrefix();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        glyph_.Cls();
        PrintUnicode(cells[i], language);
        drawBoxDots(glyph_, layout.firstX + layout.pitch * static_cast<int>(i), 0, foreColor_);
    }
    glyph_.Cls();
}

void ChimeiCtl_C::DrawPacked(const QString& text, const QString& language, bool prefix) {
    const QList<ChimeiTurns::Piece> pieces = ChimeiTurns::Pieces(text);
    // Each different piece is printed once into a box of its own: a narrow one's ink gives its
    // width. A long name repeats its letters, so the boxes stay few.
    std::vector<GlyphBox> boxes;
    QHash<QString, size_t> boxOf;
    std::vector<size_t> pieceBox;
    QList<int> inks;
    QList<int> inkLefts;
    for (const ChimeiTurns::Piece& piece : pieces) {
        auto at = boxOf.constFind(piece.text);
        if (at == boxOf.constEnd()) {
            GlyphBox& box = boxes.emplace_back();
            box.setFontSize(glyph_.fontSize());
            box.Cls();
            // Latin, digits and signs in every language from the same faces, the Japanese first.
            PrintUnicode(piece.text, piece.wide ? language : QString(), box, !piece.wide);
            at = boxOf.insert(piece.text, boxes.size() - 1);
        }
        pieceBox.push_back(*at);
        const auto [left, right] = InkColumns(boxes[*at].image());
        inks << (right >= left ? right - left + 1 : 0);
        inkLefts << (piece.wide || right < left ? 0 : left);
    }
    const ChimeiTurns::Packing packing = ChimeiTurns::Pack(pieces, inks, prefix);
    resetSurface(packing.surfaceWidth);
    s_.scrolls = packing.scrolls;
    if (prefix) drawPrefix();
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (inks[i] > 0)
            drawBoxDots(boxes[pieceBox[static_cast<size_t>(i)]], DotGlyph::DotPitch * (packing.columns[i] - inkLefts[i]),
                        0, foreColor_);
    glyph_.Cls();
}

void ChimeiCtl_C::PrintUnicode(const QString& cell, const QString& language) {
    PrintUnicode(cell, language, glyph_, false);
}

void ChimeiCtl_C::PrintUnicode(const QString& cell, const QString& language, GlyphBox& box, bool narrow) const {
    if (cell.isEmpty()) return;
    const QString text = DotGlyph::HorizontalForm(cell);
    // A character code page 932 lacks is of the kanji side, as a single byte is.
    const std::optional<QByteArray> bytes = platform::EncodeCp932(text.left(text.at(0).isHighSurrogate() ? 2 : 1));
    const int16_t code = bytes ? DotGlyph::CharCode(text) : int16_t{0x20};
    const bool serif = DotGlyph::FamilyFor(fontMode_, code) == DotGlyph::MinchoFamily();
    const QStringList families = platform::FamiliesForLanguage(language, serif);
    QString family = platform::FamilyCovering(families, text);
    if (family.isEmpty()) family = platform::FamilyCovering(families, text.left(text.at(0).isHighSurrogate() ? 2 : 1));
    if (family.isEmpty()) family = families.value(0, DotGlyph::GothicFamily());
    box.setFontName(family);
    box.setFontBold(fontBold_);
    // The other languages' faces come out twice as heavy as the Japanese at the box's size.
    const bool own = family.compare(platform::FamiliesForLanguage(QString(), serif).value(0), Qt::CaseInsensitive) == 0;
    box.setThinStrokes(!own);
    // Latin in the Japanese face sits a row higher than its kanji, so that the descenders of
    // g, p and y keep their last row in the box.
    box.setCurrentY(narrow && own ? -1 : 0);
    box.setEmBoxBaseline(true);
    box.Print(text);
    box.setEmBoxBaseline(false);
    box.setThinStrokes(false);
}

void ChimeiCtl_C::SetChimeiTurns(const QList<ChimeiTurn>& turns) {
    LeaveRotation();
    QList<ChimeiTurn> shown;
    for (const ChimeiTurn& t : turns)
        if (!t.text.isEmpty()) shown << t;
    if (shown.isEmpty()) {
        SetChimei(QString());
        return;
    }
    clearStrip();
    text_ = shown.first().text;
    QStringList spoken;
    for (const ChimeiTurn& t : shown)
        spoken << (t.prefix && prefixMode() != 0 ? QStringLiteral("次は ") + t.text : t.text);
    ChimeiAccessible::Shown(this, spoken.join(QStringLiteral(" / ")));
    turnSurfaces_.clear();
    for (const ChimeiTurn& t : shown) {
        DrawName(t.text, t.language, t.prefix && prefixMode() != 0, true);
        turnSurfaces_.push_back(s_);
    }
    turnNames_ = shown;
    rotating_ = true;
    turn_ = {0, StripTime(host_.Clock().Now()), {}};
    ShowTurn(0);
}

void ChimeiCtl_C::LeaveRotation() {
    if (!rotating_) return;
    rotating_ = false;
    turnNames_.clear();
    turnSurfaces_.clear();
    scrolling_ = false;
    stopScroll_ = true;
    surfaceX_ = 0;
    ArmPhase();
}

void ChimeiCtl_C::ShowTurn(int index) {
    s_ = turnSurfaces_[static_cast<size_t>(index)];
    surfaceX_ = 0;
    stopScroll_ = !s_.scrolls;
    scrolling_ = s_.scrolls;
    turn_.index = index;
    turn_.pass = {Pass::Waiting, turn_.since, 0, std::max(0, scrollStartWait_)};
    update();
    ArmPhase();
    emit TurnShown(index);
}

int ChimeiCtl_C::TurnAt(qint64 ms) const {
    if (!rotating_) return -1;
    int16_t speed = speed_;
    return TurnAtTime(turn_, std::max(StripTime(ms), turn_.since), speed).index;
}

qint64 ChimeiCtl_C::TurnEnd(const Turn& turn, int16_t speed) const {
    if (turnNames_.size() < 2) return -1;
    const Surface& s = turnSurfaces_[static_cast<size_t>(turn.index)];
    const qint64 pass = s.scrolls ? PassEnd(turn.pass, speed, s.width) : -1;
    return turn.since + ChimeiTurns::Length(rotation_, pass < 0 ? -1 : pass - turn.since);
}

ChimeiCtl_C::Turn ChimeiCtl_C::TurnAtTime(Turn turn, qint64 ms, int16_t& speed) const {
    for (;;) {
        const qint64 end = TurnEnd(turn, speed);
        if (end < 0 || end > ms) break;
        const int next = (turn.index + 1) % static_cast<int>(turnNames_.size());
        turn = {next, end, {Pass::Waiting, end, 0, std::max(0, scrollStartWait_)}};
    }
    if (turnSurfaces_[static_cast<size_t>(turn.index)].scrolls)
        turn.pass = PassAt(turn.pass, ms, speed, turnSurfaces_[static_cast<size_t>(turn.index)].width);
    return turn;
}

ChimeiCtl_C::~ChimeiCtl_C() {
    DisarmPhase();
    host_.Clock().Cancel(std::exchange(turnCall_, 0));
    if (holdingInput_) host_.Clock().ReleaseInput();
}

qint64 ChimeiCtl_C::StripTime(qint64 clockMs) const {
    return still_ > 0 ? stillSince_ : clockMs;
}

qint64 ChimeiCtl_C::PassEnd(const Pass& pass, int16_t speed, int surfaceWidth) const {
    qint64 since = pass.since;
    qint64 milli = pass.milli;
    if (pass.phase == Pass::Waiting) {
        since += pass.wait;
        milli = 0;
        if (speed == 0) speed = 1;
    }
    if (speed <= 0) return -1; // a rightward move never restarts
    // The first millisecond at which the whole name and a frame's width of blank have
    // passed the left edge: x + surface width at or below -(frame width).
    const qint64 passed = 1000LL * (FrameWidth + surfaceWidth) - 500;
    const qint64 rate = MilliPerMsAtSpeed1 * speed;
    const qint64 need = milli + passed;
    return since + (need <= 0 ? 0 : (need + rate - 1) / rate);
}

ChimeiCtl_C::Pass ChimeiCtl_C::PassAt(Pass pass, qint64 ms, int16_t& speed, int surfaceWidth) const {
    for (;;) {
        if (pass.phase == Pass::Waiting) {
            if (ms < pass.since + pass.wait) return pass;
            pass = {Pass::Moving, pass.since + pass.wait, 0, 0};
            if (speed == 0) speed = 1;
            continue;
        }
        const qint64 end = PassEnd(pass, speed, surfaceWidth);
        if (end < 0 || end > ms) return pass;
        pass = {Pass::Waiting, end, 0, std::max(0, scrollStartWait_)};
    }
}

int ChimeiCtl_C::XOf(const Pass& pass, qint64 ms, int16_t speed) {
    if (pass.phase == Pass::Waiting) return 0;
    return toPixel(pass.milli - MilliPerMsAtSpeed1 * speed * (ms - pass.since));
}

int ChimeiCtl_C::SurfaceXAt(qint64 ms) const {
    int16_t speed = speed_;
    if (rotating_) {
        const qint64 t = std::max(StripTime(ms), turn_.since);
        const Turn turn = TurnAtTime(turn_, t, speed);
        if (!turnSurfaces_[static_cast<size_t>(turn.index)].scrolls) return 0;
        return XOf(turn.pass, std::max(t, turn.pass.since), speed);
    }
    if (!scrolling_) return surfaceX_;
    const qint64 t = std::max(StripTime(ms), pass_.since);
    return XOf(PassAt(pass_, t, speed), t, speed);
}

QImage ChimeiCtl_C::FrameAt(qint64 ms) const {
    const qreal dpr = devicePixelRatioF();
    QImage image(static_cast<int>(std::ceil(FrameWidth * dpr)), static_cast<int>(std::ceil(SurfaceHeight * dpr)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    const int turn = TurnAt(ms);
    paintStrip(p, turn < 0 || turn == turn_.index ? s_ : turnSurfaces_[static_cast<size_t>(turn)], SurfaceXAt(ms));
    return image;
}

void ChimeiCtl_C::ScrollChimei() {
    scrolling_ = true;
    stopScroll_ = false;
    pass_ = {Pass::Waiting, StripTime(host_.Clock().Now()), 0, std::max(0, scrollStartWait_)};
    surfaceX_ = 0;
    update();
    ArmPhase();
}

void ChimeiCtl_C::StopScrolling() {
    scrolling_ = false;
    stopScroll_ = true;
    surfaceX_ = 0;
    update();
    ArmPhase();
}

void ChimeiCtl_C::Follow(qint64 ms) {
    const qint64 t = StripTime(ms);
    int16_t speed = speed_;
    if (rotating_) {
        const Turn before = turn_;
        const Turn now = TurnAtTime(turn_, t, speed);
        speed_ = speed;
        if (now.index != before.index || now.since != before.since) {
            // ShowTurn starts the pass at the turn's start; the pass as it stands now follows.
            turn_.since = now.since;
            ShowTurn(now.index);
        }
        turn_.pass = now.pass;
        const int x = s_.scrolls ? XOf(turn_.pass, std::max(t, turn_.pass.since), speed_) : 0;
        if (x != surfaceX_) {
            surfaceX_ = x;
            showMoved();
        }
        if (before.pass.phase != turn_.pass.phase || before.pass.since != turn_.pass.since ||
            before.index != turn_.index || before.since != turn_.since)
            ArmPhase();
        return;
    }
    if (!scrolling_) return;
    const Pass before = pass_;
    pass_ = PassAt(pass_, t, speed);
    speed_ = speed;
    const int x = XOf(pass_, t, speed_);
    if (x != surfaceX_) {
        surfaceX_ = x;
        showMoved();
    }
    if (before.phase != pass_.phase || before.since != pass_.since) ArmPhase();
}

void ChimeiCtl_C::DisarmPhase() {
    platform::DisplayClock& clock = host_.Clock();
    clock.Cancel(std::exchange(frameCall_, 0));
    clock.Cancel(std::exchange(waitCall_, 0));
    clock.Cancel(std::exchange(turnCall_, 0));
}

void ChimeiCtl_C::ArmPhase() {
    DisarmPhase();
    platform::DisplayClock& clock = host_.Clock();
    // A start wait holds the user's input, as the frozen interface of a blocking wait did:
    // a click in it takes effect after it. A rotation keeps nothing of that wait.
    const bool hold = !rotating_ && scrolling_ && pass_.phase == Pass::Waiting && pass_.wait > 0;
    if (hold != holdingInput_) {
        holdingInput_ = hold;
        if (hold)
            clock.HoldInput();
        else
            clock.ReleaseInput();
    }
    if (still_ > 0) return;
    const auto follow = [this] { Follow(host_.Clock().Now()); };
    if (rotating_) {
        const qint64 end = TurnEnd(turn_, speed_);
        if (end >= 0) turnCall_ = clock.CallAt(end, this, [this, follow] {
            turnCall_ = 0;
            follow();
        });
        if (!s_.scrolls) return;
    } else if (!scrolling_) {
        return;
    }
    const Pass& pass = rotating_ ? turn_.pass : pass_;
    if (pass.phase == Pass::Waiting) {
        waitCall_ = clock.CallAt(pass.since + pass.wait, this, [this, follow] {
            waitCall_ = 0;
            follow();
        });
    } else {
        frameCall_ = clock.EveryFrame(this, [this](qint64 now) { Follow(now); });
    }
}

void ChimeiCtl_C::setSpeed(int16_t v) {
    Pass& pass = rotating_ ? turn_.pass : pass_;
    if ((rotating_ ? s_.scrolls : scrolling_) && still_ == 0 && pass.phase == Pass::Moving) {
        // The move goes on from where it stands now, at the new speed.
        const qint64 now = host_.Clock().Now();
        Follow(now);
        Pass& moving = rotating_ ? turn_.pass : pass_;
        if (moving.phase == Pass::Moving) {
            moving.milli -= MilliPerMsAtSpeed1 * speed_ * (now - moving.since);
            moving.since = now;
        }
    }
    speed_ = v;
    if (rotating_) ArmPhase(); // the turn's end may have moved
}

void ChimeiCtl_C::HoldStill() {
    if (still_ > 0) {
        ++still_;
        return;
    }
    const qint64 now = host_.Clock().Now();
    Follow(now);
    stillSince_ = now;
    still_ = 1;
    ArmPhase();
}

void ChimeiCtl_C::ReleaseStill() {
    if (still_ == 0 || --still_ > 0) return;
    // The time held still never counts: the pass goes on from where it stood.
    const qint64 held = host_.Clock().Now() - stillSince_;
    pass_.since += held;
    turn_.since += held;
    turn_.pass.since += held;
    ArmPhase();
}

void ChimeiCtl_C::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (paintScale_ != 1) p.scale(paintScale_, paintScale_);
    paintStrip(p, surfaceX_);
    copied_ = false;
}

void ChimeiCtl_C::paintShown(QPainter& p) const {
    paintStrip(p, surfaceX_);
}

void ChimeiCtl_C::setPaintScale(int scale) {
    if (scale < 1 || scale == paintScale_) return;
    paintScale_ = scale;
    update();
}

void ChimeiCtl_C::showMoved() {
    if (!copyFrame()) update();
}

bool ChimeiCtl_C::copyFrame() {
    if (!s_.wide || noServer_ || !isVisible() || devicePixelRatioF() != 1.0 || paintScale_ != 1) return false;
    // Where a sibling or the parent's edge hides part of the strip, Qt's repaint knows better.
    if (visibleRegion() != QRegion(rect())) return false;
    if (!server_) {
        server_ = platform::ServerPicture::Make(*this);
        if (!server_) {
            noServer_ = true;
            return false;
        }
        // An exposed window shows its own picture, which lacks the copies: it is painted anew.
        if (QWindow* w = window()->windowHandle()) w->installEventFilter(this);
    }
    const QRect frame = QRect(0, 0, FrameWidth, FrameHeight) & rect();
    QRect visible;
    QRect source;
    const bool copies = tileSource(s_, surfaceX_, visible, source);
    if (copies && tileUploaded_ != s_.tileStamp) {
        server_->Upload(s_.tile);
        tileUploaded_ = s_.tileStamp;
    }
    // The frame colour around the copy: the rows under it and the columns either side.
    const unsigned back = platform::FromBgr(frameColor_).rgb();
    if (!copies || visible.isEmpty()) {
        server_->Fill(*this, frame, back);
    } else {
        server_->Fill(*this, QRect(frame.left(), frame.top(), frame.width(), visible.top() - frame.top()), back);
        server_->Fill(*this, QRect(QPoint(frame.left(), visible.bottom() + 1), frame.bottomRight()), back);
        server_->Fill(*this, QRect(QPoint(frame.left(), visible.top()), QPoint(visible.left() - 1, visible.bottom())), back);
        server_->Fill(*this, QRect(QPoint(visible.right() + 1, visible.top()), QPoint(frame.right(), visible.bottom())), back);
    }
    if (copies) server_->CopyTo(*this, source, visible.topLeft());
    server_->Flush();
    copied_ = true;
    ++serverFrames_;
    return true;
}

bool ChimeiCtl_C::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && copied_) update();
    return QWidget::eventFilter(watched, event);
}

bool ChimeiCtl_C::tileSource(const Surface& s, int surfaceX, QRect& visible, QRect& source) const {
    const QRect frame(0, 0, FrameWidth, FrameHeight);
    // The surface lies one pixel above the frame's top; only its visible part is copied.
    visible = QRect(surfaceX, -1, s.width, SurfaceHeight) & frame;
    if (visible.isEmpty()) return false;
    const int pitch = DotGlyph::DotPitch;
    const int c0 = (visible.left() - surfaceX) / pitch;
    const int c1 = std::min(s.dots.width() - 1, (visible.right() - surfaceX) / pitch);
    if (c1 < c0) return false;
    if (s.tileFrom < 0 || c0 < s.tileFrom || c1 >= s.tileFrom + s.tile.width() / pitch)
        paintTile(s, std::max(0, c0 - 8));
    source = visible.translated(-(surfaceX + pitch * s.tileFrom), 0);
    return true;
}

void ChimeiCtl_C::paintStrip(QPainter& p, const Surface& s, int surfaceX) const {
    const QRect frame(0, 0, FrameWidth, FrameHeight);
    p.fillRect(frame, platform::FromBgr(frameColor_));
    // The surface lies one pixel above the frame's top; only its visible part is copied.
    const QRect placed(surfaceX, -1, s.width, SurfaceHeight);
    const QRect visible = placed & frame;
    if (visible.isEmpty()) return;
    if (s.wide) {
        // The visible columns of dots, each grown to the pitch, then the gaps between them.
        const int pitch = DotGlyph::DotPitch;
        const int c0 = (visible.left() - surfaceX) / pitch;
        const int c1 = std::min(s.dots.width() - 1, (visible.right() - surfaceX) / pitch);
        if (c1 < c0) return;
        if (devicePixelRatioF() == 1.0 && p.device()->devicePixelRatioF() == 1.0) {
            // The same pixels, copied from the columns painted once ahead of the scroll.
            QRect shown;
            QRect source;
            if (tileSource(s, surfaceX, shown, source)) p.drawImage(shown.topLeft(), s.tile, source);
            return;
        }
        const QRect target(surfaceX + pitch * c0, -1, pitch * (c1 - c0 + 1), pitch * s.dots.height());
        p.setClipRect(visible);
        p.drawImage(target, s.dots, QRect(c0, 0, c1 - c0 + 1, s.dots.height()));
        p.drawImage(target.topLeft(), gapMask(devicePixelRatioF()));
        return;
    }
    const qreal dpr = s.pixels.devicePixelRatio();
    const QRectF source(QPointF(visible.topLeft() - placed.topLeft()) * dpr, QSizeF(visible.size()) * dpr);
    p.drawImage(QRectF(visible), s.pixels, source);
}

void ChimeiCtl_C::paintTile(const Surface& s, int from) const {
    const int pitch = DotGlyph::DotPitch;
    // Two frames' width of columns: a scroll copies from it for a frame's width of travel.
    const int columns = 2 * (FrameWidth / pitch + 2);
    if (s.tile.size() != QSize(columns * pitch, FrameHeight))
        s.tile = QImage(columns * pitch, FrameHeight, QImage::Format_RGB32);
    s.tile.fill(platform::FromBgr(frameColor_));
    s.tileFrom = from;
    s.tileStamp = ++tilesPainted_;
    const int last = std::min(s.dots.width() - 1, from + columns - 1);
    if (last < from) return;
    // As the frame paints them, written pixel by pixel: the surface one pixel above the top,
    // each dot grown to the pitch, then the gaps in the background colour over whole widths
    // of the gap mask (gapMask).
    const int width = pitch * (last - from + 1);
    const int maskWidth = (FrameWidth / pitch + 2) * pitch;
    const int gapsTo = std::min(s.tile.width(), (width + maskWidth - 1) / maskWidth * maskWidth);
    const int rows = std::min(SurfaceHeight - 1, pitch * DotRows - 1);
    const QRgb back = platform::FromBgr(backColor_).rgb();
    const QList<QRgb> table = s.dots.colorTable();
    for (int y = 0; y < rows; ++y) {
        auto* out = reinterpret_cast<QRgb*>(s.tile.scanLine(y));
        const int sy = y + 1;
        if (sy % pitch >= DotGlyph::DotSize) {
            std::fill(out, out + gapsTo, back);
            continue;
        }
        const uchar* dots = sy / pitch < s.dots.height() ? s.dots.constScanLine(sy / pitch) + from : nullptr;
        for (int x = 0; x < gapsTo; ++x) {
            if (x % pitch >= DotGlyph::DotSize)
                out[x] = back;
            else if (x < width && dots)
                out[x] = table.value(dots[x / pitch]);
        }
    }
}

void ChimeiCtl_C::WriteProperties(platform::PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(backColor_), colorValue(0x808080));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(foreColor_), colorValue(0x00BEFF));
    bag.WriteProperty(QStringLiteral("Speed"), int(speed_), 5);
    bag.WriteProperty(QStringLiteral("ScrollStartWait"), int(scrollStartWait_), 1500);
    bag.WriteProperty(QStringLiteral("Mode"), int(mode_), 0);
    bag.WriteProperty(QStringLiteral("Appearance"), int(appearance_), 1);
    bag.WriteProperty(QStringLiteral("FontMode"), int(fontMode_), 0);
    bag.WriteProperty(QStringLiteral("FontBold"), fontBold_, false);
}

void ChimeiCtl_C::ReadProperties(const platform::PropertyBag& bag) {
    setBackColor(bag.ReadProperty(QStringLiteral("BackColor"), colorValue(0x808080)).toUInt());
    foreColor_ = bag.ReadProperty(QStringLiteral("ForeColor"), colorValue(0x00BEFF)).toUInt();
    speed_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("Speed"), 5).toInt());
    scrollStartWait_ = bag.ReadProperty(QStringLiteral("ScrollStartWait"), 1500).toInt();
    mode_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("Mode"), 0).toInt());
    // Restoring sets the frame's look only; nothing is cleared.
    appearance_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("Appearance"), 1).toInt());
    fontMode_ = static_cast<int16_t>(bag.ReadProperty(QStringLiteral("FontMode"), 0).toInt());
    setFontBold(bag.ReadProperty(QStringLiteral("FontBold"), false).toBool());
}
