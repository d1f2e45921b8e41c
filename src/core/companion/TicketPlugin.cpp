/*
 * Reads a ticket layout from a text file and paints tickets with it. Load reads the bytes and
 * hands them to Parse, whose Parser goes through the file line by line, fills one Plugin and
 * checks in Finish what only the whole file can show. Draw then walks the plug-in's items in file
 * order, filling text templates through Expand and turning route and stop into bars through
 * BarcodeValue and BarcodeBars. Scan is the one reader of templates: the parser uses it to check
 * them, Info to find which fields they use and Expand to fill them.
 */
#include "core/companion/TicketPlugin.h"

#include "core/companion/TicketDate.h"
#include "core/platform/Cp932.h"
#include "core/platform/InputFile.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringDecoder>
#include <algorithm>

namespace companion::TicketPlugin {
namespace {

// The whole first line has to equal this, apart from blanks around it; the trimming also takes off
// the carriage return of a CRLF file.
const QString Magic = QStringLiteral("FARAVEL-4SP 1");

// One bit for each field, so that FieldsUsed can gather the fields of a template in one unsigned
// and Info can test them one by one.
enum Field : unsigned { Stop = 1, Date = 2, Time = 4, Route = 8, TicketNo = 16, StopNo = 32, Company = 64 };

struct FieldName {
    const char* name;
    Field field;
};
constexpr FieldName Fields[] = {{"stop", Stop},      {"date", Date},       {"time", Time},
                                {"route", Route},    {"ticket", TicketNo}, {"stopno", StopNo},
                                {"company", Company}};

std::optional<Field> FieldOf(QStringView name) {
    for (const FieldName& f : Fields)
        if (name == QLatin1String(f.name)) return f.field;
    return std::nullopt;
}

// A field as written between braces: a name, and for the date and the time an
// optional form after a colon ({date:ggge年m月d日}).
struct FieldRef {
    Field field;
    // A view into the template being scanned, not a copy: a FieldRef must not outlive that text.
    QStringView form; // empty: as handed over
};

std::optional<FieldRef> FieldRefOf(QStringView inside) {
    const qsizetype colon = inside.indexOf(u':');
    const auto f = FieldOf(colon < 0 ? inside : inside.left(colon));
    if (!f) return std::nullopt;
    if (colon < 0) return FieldRef{*f, {}};
    const QStringView form = inside.sliced(colon + 1);
    // A colon promises a form, so "{date:}" is refused just as "{stop:x}" is; only the date and
    // the time take one.
    const bool valid = form.isEmpty() ? false
                       : *f == Date   ? TicketDate::ValidDateForm(form)
                       : *f == Time   ? TicketDate::ValidTimeForm(form)
                                      : false;
    if (!valid) return std::nullopt;
    return FieldRef{*f, form};
}

// Walks a template: literal runs go to `literal`, fields to `field`. False on a
// stray brace, an unknown field name or a form the field does not take.
template <typename L, typename F> bool Scan(const QString& text, L literal, F field) {
    // Literal text gathered since the last field. It is handed over before that field's callback,
    // which keeps the output in template order, and it may be empty.
    QString run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{' || c == u'}') {
            // A doubled brace stands for one printed brace and is tested before anything else:
            // "{{a}} {stop}" gives the literal "{a} " and then the field stop.
            if (i + 1 < text.size() && text[i + 1] == c) {
                run += c;
                ++i;
                continue;
            }
            if (c == u'}') return false;
            // The first closing brace ends the field, so a form cannot hold one. In "{stop}}" the
            // second brace is left over and makes the scan fail.
            const qsizetype end = text.indexOf(u'}', i + 1);
            if (end < 0) return false;
            const auto f = FieldRefOf(QStringView(text).sliced(i + 1, end - i - 1));
            if (!f) return false;
            literal(run);
            run.clear();
            field(*f);
            i = end;
            continue;
        }
        run += c;
    }
    literal(run);
    return true;
}

unsigned FieldsUsed(const QString& text) {
    unsigned used = 0;
    // The result of Scan is not looked at here: templates that came through the parser have passed
    // the same scan before. For another text, the fields ahead of the error would still be
    // counted.
    Scan(
        text, [](const QString&) {}, [&](const FieldRef& f) { used |= f.field; });
    return used;
}

std::optional<QString> Decode(QByteArrayView bytes) {
    // A byte order mark settles the encoding: such a file is UTF-8 or nothing, and code page 932
    // is not tried for it. The mark is cut off so that it does not stand before the first line.
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom) bytes = bytes.sliced(3);
    // Stateless makes a character cut off at the end of the bytes an error. Otherwise the decoder
    // would hold the half back for a next call and report none.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        if (bom || !platform::IsValidCp932(bytes)) return std::nullopt;
        text = platform::DecodeCp932(bytes);
    }
    // Control characters other than tab, line feed and carriage return mean that this is no text
    // file, even where the bytes decode.
    for (QChar c : text)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0x7F)
            return std::nullopt;
    return text;
}

std::optional<int> Int(QStringView s, int lo, int hi) {
    // At most seven characters, so toInt below cannot overflow; a minus sign counts as one of
    // them.
    if (s.isEmpty() || s.size() > 7) return std::nullopt;
    // Only ASCII digits pass, with one minus allowed in front of at least one digit. "+5", "-" and
    // full-width digits are refused, though isDigit alone would take the last.
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!(s[i].isDigit() && s[i].unicode() < 0x80) && !(i == 0 && s[i] == u'-' && s.size() > 1))
            return std::nullopt;
    const int v = s.toInt();
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<QColor> Colour(QStringView s) {
    // The form is checked by hand because QColor::fromString also takes colour names and other
    // lengths. The test below 0x80 comes before isxdigit, which is defined only for values in the
    // range of unsigned char.
    if (s.size() != 7 || s[0] != u'#') return std::nullopt;
    for (QChar c : s.sliced(1))
        if (!(c.unicode() < 0x80 && isxdigit(c.unicode()))) return std::nullopt;
    return QColor::fromString(s);
}

// One object parses one file: the sections seen, the keys and the plug-in gather in its members,
// and Finish moves the plug-in out at the end. The first error stops the run.
class Parser {
public:
    std::optional<Plugin> Run(QByteArrayView bytes, ParseError* error) {
        error_ = error;
        if (bytes.size() > MaxFileBytes) return Fail(0, QStringLiteral("file larger than 64 KiB"));
        const auto text = Decode(bytes);
        if (!text) return Fail(0, QStringLiteral("neither UTF-8 nor code page 932 text"));
        const QStringList lines = text->split(u'\n');
        if (lines.isEmpty() || lines[0].trimmed() != Magic) return Fail(1, QStringLiteral("not a 4SP file"));
        for (qsizetype n = 1; n < lines.size(); ++n) {
            line_ = static_cast<int>(n + 1);
            QString raw = lines[n];
            // Trailing blanks, the carriage return of a CRLF file among them, go before the length
            // is measured and so do not count towards the limit.
            while (!raw.isEmpty() && raw.back().isSpace())
                raw.chop(1);
            if (raw.size() > MaxLineChars) return Fail(line_, QStringLiteral("line too long"));
            if (!Line(raw)) return std::nullopt;
        }
        line_ = 0;
        return Finish();
    }

private:
    enum class Section { None, Ticket, Barcode, Comment, Companies, Draw };

    // Returns nullopt itself, which converts to the optional the caller returns. A caller that
    // passed no ParseError still gets the failure, just without its reason.
    std::nullopt_t Fail(int line, const QString& message) {
        if (error_) *error_ = {line, message};
        return std::nullopt;
    }
    bool Bad(const QString& message) {
        Fail(line_, message);
        return false;
    }

    bool Line(const QString& raw) {
        const QString t = raw.trimmed();
        // Remarks and headings are recognised before the section is looked at, so they work inside
        // [comment] too: a comment line cannot begin with ';', '#' or '['.
        if (t.startsWith(u';') || t.startsWith(u'#')) return true;
        if (t.startsWith(u'[')) return Header(t);
        if (section_ == Section::Comment) {
            // The comment keeps the untrimmed line, with its indent, and blank lines as well; the
            // other sections skip blank lines below.
            comment_ << raw;
            return true;
        }
        if (t.isEmpty()) return true;
        switch (section_) {
        case Section::None:
            return Bad(QStringLiteral("text before the first section"));
        case Section::Ticket:
        case Section::Barcode:
            return KeyValue(t);
        case Section::Companies:
            if (t.size() > MaxCompanyChars) return Bad(QStringLiteral("company name too long"));
            if (plugin_.companies.size() >= MaxCompanies)
                return Bad(QStringLiteral("too many company names"));
            plugin_.companies << t;
            return true;
        case Section::Draw:
            if (static_cast<int>(plugin_.items.size()) >= MaxItems)
                return Bad(QStringLiteral("too many items"));
            return DrawItem(t);
        case Section::Comment:
            break;
        }
        return true;
    }

    bool Header(const QString& t) {
        static const std::pair<const char*, Section> names[] = {{"[ticket]", Section::Ticket},
                                                                {"[barcode]", Section::Barcode},
                                                                {"[comment]", Section::Comment},
                                                                {"[companies]", Section::Companies},
                                                                {"[draw]", Section::Draw}};
        for (const auto& [name, s] : names) {
            if (t != QLatin1String(name)) continue;
            // Bit s of seen_ stands for section s. It refuses a second heading of the same name,
            // and Finish reads it to learn whether [ticket] came at all.
            if (seen_ & (1u << static_cast<unsigned>(s))) return Bad(QStringLiteral("section given twice"));
            seen_ |= 1u << static_cast<unsigned>(s);
            section_ = s;
            // Made at the heading, even if no key follows, so KeyValue can dereference the barcode
            // without a test and Finish can tell that the section was there.
            if (s == Section::Barcode) plugin_.barcode = Barcode{};
            return true;
        }
        return Bad(QStringLiteral("unknown section"));
    }

    bool KeyValue(const QString& t) {
        const qsizetype eq = t.indexOf(u'=');
        // Position 0 would be an empty key and -1 no equals sign at all.
        if (eq < 1) return Bad(QStringLiteral("expected key = value"));
        const QString key = t.left(eq).trimmed();
        const QString value = t.mid(eq + 1).trimmed();
        const QString scoped =
            (section_ == Section::Ticket ? QStringLiteral("ticket.") : QStringLiteral("barcode.")) + key;
        // The section's name goes in front, so a key is a duplicate only within its own section.
        if (keys_.contains(scoped)) return Bad(QStringLiteral("key given twice"));
        keys_ << scoped;
        // The words of the value, for keys that take two numbers; runs of blanks between them
        // count as one.
        const QStringList v = value.simplified().split(u' ', Qt::SkipEmptyParts);
        if (section_ == Section::Ticket) {
            if (key == u"size") {
                if (v.size() != 2) return Bad(QStringLiteral("size takes width and height"));
                const auto w = Int(v[0], MinPane, MaxPane), h = Int(v[1], MinPane, MaxPane);
                if (!w || !h) return Bad(QStringLiteral("size out of range"));
                plugin_.size = QSize(*w, *h);
                return true;
            }
            if (key == u"paper") {
                const auto c = Colour(value);
                if (!c) return Bad(QStringLiteral("paper is #RRGGBB"));
                plugin_.paper = *c;
                return true;
            }
            return Bad(QStringLiteral("unknown key"));
        }
        Barcode& b = *plugin_.barcode;
        if (key == u"bars") {
            const auto n = Int(value, MinBars, MaxBars);
            if (!n) return Bad(QStringLiteral("bars out of range"));
            b.bars = *n;
        } else if (key == u"numbering") {
            if (value != u"serial" && value != u"route+trip")
                return Bad(QStringLiteral("numbering is serial or route+trip"));
            b.serial = value == u"serial";
        } else if (key == u"routes") {
            const auto n = Int(value, 1, MaxRouteMax);
            if (!n) return Bad(QStringLiteral("routes out of range"));
            b.routeMax = *n;
        } else if (key == u"stops") {
            if (v.size() != 2) return Bad(QStringLiteral("stops takes first and last"));
            const auto from = Int(v[0], 0, MaxStop), to = Int(v[1], 0, MaxStop);
            // Both ends belong to the range, so one stop alone is allowed: "stops = 5 5" covers a
            // single number.
            if (!from || !to || *from > *to) return Bad(QStringLiteral("stops out of range"));
            b.stopFrom = *from;
            b.stopTo = *to;
        } else {
            return Bad(QStringLiteral("unknown key"));
        }
        return true;
    }

    bool DrawItem(const QString& t) {
        // Only the first colon parts the position and options from the template, which may hold
        // more of them: "text 10 20 100 16 right: {time:h:mm}" gives the head "text 10 20 100 16
        // right" and the template "{time:h:mm}".
        const qsizetype colon = t.indexOf(u':');
        const QString head = colon < 0 ? t : t.left(colon);
        const QStringList tok = head.simplified().split(u' ', Qt::SkipEmptyParts);
        static const std::pair<const char*, Item::Kind> kinds[] = {{"text", Item::Kind::Text},
                                                                   {"rule", Item::Kind::Rule},
                                                                   {"box", Item::Kind::Box},
                                                                   {"barcode", Item::Kind::Barcode}};
        Item item;
        bool known = false;
        for (const auto& [name, k] : kinds)
            if (!tok.isEmpty() && tok[0] == QLatin1String(name)) {
                item.kind = k;
                known = true;
            }
        if (!known) return Bad(QStringLiteral("unknown item"));
        // Five words are the kind and its four numbers; whatever follows them is an option.
        if (tok.size() < 5) return Bad(QStringLiteral("item needs four numbers"));
        int n[4];
        for (int i = 0; i < 4; ++i) {
            // A rule's numbers are two end points, and each may be 0. For the other kinds the last
            // two are width and height, which have to be at least 1 for the rectangle to cover
            // anything.
            const bool extent = item.kind != Item::Kind::Rule && i >= 2;
            const auto v = Int(tok[i + 1], extent ? 1 : 0, MaxPane);
            if (!v) return Bad(QStringLiteral("position out of range"));
            n[i] = *v;
        }
        if (item.kind == Item::Kind::Rule)
            item.line = QLine(n[0], n[1], n[2], n[3]);
        else
            item.rect = QRect(n[0], n[1], n[2], n[3]);
        // Set before the options are read, so that "width=0" can still take the outline away.
        if (item.kind == Item::Kind::Box) item.width = 1;

        for (qsizetype i = 5; i < tok.size(); ++i)
            if (!Option(item, tok[i])) return false;

        if (item.kind == Item::Kind::Text) {
            if (colon < 0) return Bad(QStringLiteral("text needs ': template'"));
            item.text = t.mid(colon + 1).trimmed();
            if (item.text.isEmpty() || item.text.size() > MaxTemplateChars)
                return Bad(QStringLiteral("template empty or too long"));
            // Run for its verdict alone, with callbacks that do nothing. A template stored in the
            // plug-in has thus passed, which is why Expand can leave the result of its own scan
            // unread.
            if (!Scan(
                    item.text, [](const QString&) {}, [](const FieldRef&) {}))
                return Bad(
                    QStringLiteral("unknown field, unknown date or time form, or stray brace in template"));
        } else if (colon >= 0) {
            return Bad(QStringLiteral("only text items take a template"));
        }
        plugin_.items.push_back(item);
        return true;
    }

    // Applies one word after the position. Bare words belong to text items; everything else is
    // key=value, and a key that does not fit the item's kind ends at the last line as unknown.
    // Options are applied in order, so of two that set the same thing the later one wins.
    bool Option(Item& item, const QString& o) {
        const bool text = item.kind == Item::Kind::Text;
        if (text) {
            static const std::pair<const char*, Qt::Alignment> h[] = {
                {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};
            static const std::pair<const char*, Qt::Alignment> v[] = {
                {"top", Qt::AlignTop}, {"middle", Qt::AlignVCenter}, {"bottom", Qt::AlignBottom}};
            for (const auto& [name, a] : h)
                if (o == QLatin1String(name)) {
                    // The mask keeps the other axis: "bottom right" and "right bottom" both end as
                    // bottom and right, and "left right" ends as right.
                    item.align = (item.align & Qt::AlignVertical_Mask) | a;
                    return true;
                }
            for (const auto& [name, a] : v)
                if (o == QLatin1String(name)) {
                    item.align = (item.align & Qt::AlignHorizontal_Mask) | a;
                    return true;
                }
            if (o == u"bold") {
                item.bold = true;
                return true;
            }
        }
        const qsizetype eq = o.indexOf(u'=');
        if (eq < 1) return Bad(QStringLiteral("unknown option"));
        const QString key = o.left(eq);
        const QString value = o.mid(eq + 1);
        if (key == u"color") {
            const auto c = Colour(value);
            if (!c) return Bad(QStringLiteral("color is #RRGGBB"));
            item.color = *c;
            return true;
        }
        if (text && key == u"size") {
            const auto n = Int(value, 4, 160);
            if (!n) return Bad(QStringLiteral("size out of range"));
            item.size = *n;
            return true;
        }
        if (text && key == u"font") {
            if (value == u"gothic")
                item.face = Face::Gothic;
            else if (value == u"mincho")
                item.face = Face::Mincho;
            else if (value == u"pgothic")
                item.face = Face::PGothic;
            else
                return Bad(QStringLiteral("font is gothic, mincho or pgothic"));
            return true;
        }
        const bool box = item.kind == Item::Kind::Box;
        if ((box || item.kind == Item::Kind::Rule) && key == u"width") {
            // A box may have no outline, as its fill can stand alone; a rule of width 0 is
            // refused, since Qt draws such a pen one pixel wide.
            const auto n = Int(value, box ? 0 : 1, 8);
            if (!n) return Bad(QStringLiteral("width out of range"));
            item.width = *n;
            return true;
        }
        if (box && key == u"fill") {
            const auto c = Colour(value);
            if (!c) return Bad(QStringLiteral("fill is #RRGGBB"));
            item.fill = *c;
            return true;
        }
        if (box && key == u"round") {
            const auto n = Int(value, 0, 24);
            if (!n) return Bad(QStringLiteral("round out of range"));
            item.round = *n;
            return true;
        }
        return Bad(QStringLiteral("unknown option"));
    }

    // Checks what depends on several lines or sections. They wait for the end because the sections
    // may come in any order, so [draw] can name a barcode before [barcode] is read.
    std::optional<Plugin> Finish() {
        // The size is tested besides the heading, because [ticket] may stand there without its
        // size key.
        if (!(seen_ & (1u << static_cast<unsigned>(Section::Ticket))) || plugin_.size.isEmpty())
            return Fail(0, QStringLiteral("[ticket] with size is required"));
        if (plugin_.barcode) {
            const Barcode& b = *plugin_.barcode;
            // Numbering and stops are looked up among the keys given, since their values cannot
            // show it: the numbering is a plain bool, and 0 is an allowed stop.
            if (b.bars == 0 || b.routeMax == 0 || !keys_.contains(QStringLiteral("barcode.numbering")) ||
                !keys_.contains(QStringLiteral("barcode.stops")))
                return Fail(0, QStringLiteral("[barcode] needs bars, numbering, routes and stops"));
        }
        bool barcodeItem = false;
        for (const Item& item : plugin_.items) {
            if (item.kind != Item::Kind::Barcode) continue;
            barcodeItem = true;
            if (!plugin_.barcode) return Fail(0, QStringLiteral("barcode item without [barcode]"));
            // DrawBarcode needs a pitch of three pixels to draw a thin bar of 1 and a thick one of
            // 2 with a gap after it. 30 bars therefore ask for a width of 90.
            if (item.rect.width() < 3 * plugin_.barcode->bars)
                return Fail(0, QStringLiteral("barcode narrower than three pixels a bar"));
        }
        if (plugin_.barcode && !barcodeItem)
            return Fail(0, QStringLiteral("[barcode] without a barcode item"));

        // Blank lines at both ends are dropped before the limits are tested, so they do not count;
        // those between lines of text stay.
        while (!comment_.isEmpty() && comment_.front().trimmed().isEmpty())
            comment_.removeFirst();
        while (!comment_.isEmpty() && comment_.back().trimmed().isEmpty())
            comment_.removeLast();
        plugin_.comment = comment_.join(u'\n');
        if (comment_.size() > MaxCommentLines || plugin_.comment.size() > MaxCommentChars)
            return Fail(0, QStringLiteral("comment too long"));
        // A member is not moved by a plain return, so std::move saves copying the items. The
        // parser's own plug-in is spent afterwards.
        return std::move(plugin_);
    }

    ParseError* error_ = nullptr;
    int line_ = 0;
    Section section_ = Section::None;
    unsigned seen_ = 0;
    QStringList keys_;
    QStringList comment_;
    Plugin plugin_;
};

QString FaceName(Face face) {
    switch (face) {
    case Face::Mincho:
        return QStringLiteral("ＭＳ 明朝");
    case Face::PGothic:
        return QStringLiteral("ＭＳ Ｐゴシック");
    case Face::Gothic:
        break;
    }
    return QStringLiteral("ＭＳ ゴシック");
}

void DrawText(QPainter& p, const Item& item, const QString& s) {
    QFont font(FaceName(item.face));
    font.setPixelSize(item.size);
    font.setBold(item.bold);
    p.setFont(font);
    p.setPen(item.color);
    const int flags = static_cast<int>(item.align) | Qt::TextSingleLine;
    const QRectF r(item.rect);
    // Measured for the painter's own device, so that the width agrees with what drawText will use
    // there.
    const qreal advance = QFontMetricsF(font, p.device()).horizontalAdvance(s);
    if (advance <= r.width()) {
        p.drawText(r, flags, s);
        return;
    }
    // A text wider than its field is condensed to fit, as a ticket printer does.
    p.save();
    p.translate(r.topLeft());
    // Only the width shrinks, the height stays. A text 200 wide in a field of 150 is scaled by
    // 0.75 and drawn in a rectangle 200 wide, which comes out at 150 again.
    p.scale(r.width() / advance, 1.0);
    p.drawText(QRectF(0, 0, advance, r.height()), flags, s);
    p.restore();
}

void DrawBox(QPainter& p, const Item& item) {
    if (item.round > 0) {
        p.setRenderHint(QPainter::Antialiasing, true);
        // A pen straddles its path, so the path moves in by half the width: with width 2 it runs 1
        // inside and the outer edge of the line meets the edge of the box.
        const qreal half = item.width / 2.0;
        p.setPen(item.width > 0 ? QPen(item.color, item.width) : QPen(Qt::NoPen));
        p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(QRectF(item.rect).adjusted(half, half, -half, -half), item.round, item.round);
        p.setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    if (item.fill.isValid()) p.fillRect(item.rect, item.fill);
    p.setPen(QPen(item.color, 0));
    p.setBrush(Qt::NoBrush);
    // Nested one-pixel outlines keep every width inside the box and on whole pixels.
    for (int i = 0; i < item.width; ++i) {
        const QRect r = item.rect.adjusted(i, i, -i, -i);
        if (r.width() < 1 || r.height() < 1) break;
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's size each way.
        // Taking 1 off lets a box of width 10 at x = 0 cover the pixels 0 to 9.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void DrawBarcode(QPainter& p, const Item& item, const Barcode& b, const Ticket& t) {
    const std::vector<bool> bars = BarcodeBars(b, BarcodeValue(b, t.routeNo, t.stopNo));
    const int n = static_cast<int>(bars.size());
    // Whole pixels for each bar; what the division leaves over is shared between both sides. A
    // width of 100 with 30 bars gives pitch 3 and a start 5 pixels in.
    const int pitch = item.rect.width() / n;
    const int left = item.rect.x() + (item.rect.width() - pitch * n) / 2;
    // Thin is a third of the pitch and thick two thirds, with at least one pixel between them:
    // pitch 3 gives 1 and 2, pitch 8 gives 2 and 5.
    const int thin = std::max(1, pitch / 3);
    const int thick = std::max(thin + 1, 2 * pitch / 3);
    for (int i = 0; i < n; ++i)
        p.fillRect(QRect(left + i * pitch, item.rect.y(), bars[static_cast<size_t>(i)] ? thick : thin,
                         item.rect.height()),
                   item.color);
}

} // namespace

// Works the abilities out from the items themselves, so they follow what the ticket prints. The
// ticket number, stop number and company fields set no flag here.
PlgInfo Plugin::Info() const {
    PlgInfo info;
    info.PrevWidth = size.width();
    info.PrevHeight = size.height();
    unsigned used = 0;
    bool barcodeItem = false;
    for (const Item& item : items) {
        if (item.kind == Item::Kind::Text) used |= FieldsUsed(item.text);
        barcodeItem |= item.kind == Item::Kind::Barcode;
    }
    info.CanDate = (used & Date) ? 1 : 0;
    info.CanTime = (used & Time) ? 1 : 0;
    info.CanRouteNo = (used & Route) ? 1 : 0;
    info.CanStopName = (used & Stop) ? 1 : 0;
    // The barcode numbers are filled only when the section and an item that draws it are both
    // there; otherwise they keep their defaults.
    if (barcode && barcodeItem) {
        info.CanBarcode = 1;
        info.BarcodeCount = barcode->bars;
        info.RouteMax = barcode->routeMax;
        info.BarcodeRouteMode = barcode->serial ? 1 : 0;
        info.StopRangeFrom = barcode->stopFrom;
        info.StopRangeTo = barcode->stopTo;
    }
    info.CorpSwitch = static_cast<int32_t>(companies.size());
    return info;
}

std::optional<Plugin> Parse(QByteArrayView bytes, ParseError* error) {
    return Parser().Run(bytes, error);
}

std::optional<Plugin> Load(const QString& path, ParseError* error) {
    auto fail = [&](const QString& message) -> std::optional<Plugin> {
        if (error) *error = {0, message};
        return std::nullopt;
    };
    // Regular files only: a folder, a device or a pipe is no plug-in and must not block the read.
    if (!platform::IsReadableFile(path)) return fail(QStringLiteral("no such file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot be read"));
    // One byte past the bound tells a file too long; no more than the file holds is asked
    // for, since a read makes a buffer of the size asked.
    const QByteArray bytes = file.read(std::min<qint64>(file.size(), MaxFileBytes) + 1);
    // The options' page reads one file three times over, and the preview reads it for each
    // ticket: the last plug-in is known again by its bytes, which a read costs far less than
    // a parse.
    struct Parsed {
        QByteArray bytes;
        Plugin plugin;
    };
    // One for each thread, so no lock is needed. Bytes are compared, not paths, so an edited file
    // is parsed anew. Only a plug-in that parsed is kept, so a hit has no error to report.
    thread_local std::optional<Parsed> last;
    if (last && last->bytes == bytes) return last->plugin;
    std::optional<Plugin> plugin = Parse(bytes, error);
    if (plugin)
        last = Parsed{bytes, *plugin};
    else
        last.reset();
    return plugin;
}

QString Expand(const QString& text, const Plugin& plugin, const Ticket& t) {
    QString out;
    Scan(
        text, [&](const QString& run) { out += run; },
        [&](const FieldRef& f) {
            switch (f.field) {
            case Stop:
                out += t.stopName;
                break;
            case Date:
                out += f.form.isEmpty() ? t.date : TicketDate::FormatDate(t.date, f.form);
                break;
            case Time:
                out += f.form.isEmpty() ? t.time : TicketDate::FormatTime(t.time, f.form);
                break;
            case Route:
                out += QString::number(t.routeNo);
                break;
            case TicketNo:
                out += QString::number(t.ticketNo);
                break;
            case StopNo:
                out += QString::number(t.stopNo);
                break;
            case Company:
                // An index outside the list falls back to the first company; with no companies the
                // field prints nothing.
                if (t.corpIndex >= 0 && t.corpIndex < plugin.companies.size())
                    out += plugin.companies[t.corpIndex];
                else if (!plugin.companies.isEmpty())
                    out += plugin.companies.front();
                break;
            }
        });
    return out;
}

// Packs route and stop into one number. Stops count from 1 within the range and 0 stands for one
// outside it, so a stop takes range + 1 values and the route is multiplied by that. With stops 1
// to 50, serial numbering, route 3 and stop 7 give 3 × 51 + 7 = 160.
uint64_t BarcodeValue(const Barcode& b, int32_t routeNo, int16_t stopNo) {
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b.stopTo) - b.stopFrom + 1);
    const uint64_t stop =
        stopNo >= b.stopFrom && stopNo <= b.stopTo ? static_cast<uint64_t>(stopNo - b.stopFrom + 1) : 0;
    uint64_t route = routeNo >= 1 && routeNo <= b.routeMax ? static_cast<uint64_t>(routeNo) : 0;
    // Without serial numbering the route counts double, which leaves the odd numbers unused: the
    // same route 3 and stop 7 give 6 × 51 + 7 = 313.
    if (!b.serial) route *= 2;
    return route * (range + 1) + stop;
}

// True is a thick bar. Two fixed bars stand at either end, thick-thin and thin-thick, and the
// value's bits lie between them, highest first. With 8 bars the value 5 is 0101, which gives 1 0 0
// 1 0 1 0 1.
std::vector<bool> BarcodeBars(const Barcode& b, uint64_t value) {
    std::vector<bool> bars{true, false};
    const int data = std::max(0, b.bars - 4);
    for (int k = data - 1; k >= 0; --k)
        bars.push_back(k < 64 && ((value >> k) & 1u));
    bars.push_back(false);
    bars.push_back(true);
    return bars;
}

void Draw(const Plugin& plugin, QPainter& p, const Ticket& ticket) {
    // The painter belongs to the caller: the clip, pens, fonts and hints set from here on are
    // undone by the restore at the end.
    p.save();
    p.setClipRect(QRect(QPoint(0, 0), plugin.size));
    p.setRenderHint(QPainter::Antialiasing, false);
    // Without a paper colour nothing is filled, and what the caller painted before stays visible
    // between the items.
    if (plugin.paper.isValid()) p.fillRect(QRect(QPoint(0, 0), plugin.size), plugin.paper);
    // File order is painting order: a later item covers an earlier one, so a filled box has to
    // come before the text upon it.
    for (const Item& item : plugin.items) {
        switch (item.kind) {
        case Item::Kind::Text: {
            const QString s = Expand(item.text, plugin, ticket);
            if (!s.isEmpty()) DrawText(p, item, s);
            break;
        }
        case Item::Kind::Rule: {
            QPen pen(item.color, item.width);
            // Qt's default square cap would lengthen the rule by half its width at both ends.
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(item.line);
            break;
        }
        case Item::Kind::Box:
            DrawBox(p, item);
            break;
        case Item::Kind::Barcode:
            if (plugin.barcode) DrawBarcode(p, item, *plugin.barcode, ticket);
            break;
        }
    }
    p.restore();
}

} // namespace companion::TicketPlugin
