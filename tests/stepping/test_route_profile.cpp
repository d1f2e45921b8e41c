// The route's profile N.route.json: what it keeps, what it refuses.
#include "core/stepping/RouteProfile.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// A profile in the program's own form, with keys it does not know at both levels.
const QByteArray OwnForm = QByteArrayLiteral("{\n"
                                             "    \"later\": {\n"
                                             "        \"fares\": [\n"
                                             "            120,\n"
                                             "            1.5\n"
                                             "        ],\n"
                                             "        \"name\": \"子供\"\n"
                                             "    },\n"
                                             "    \"stops\": [\n"
                                             "        {\n"
                                             "            \"reading\": \"たかしまやまえ\"\n"
                                             "        },\n"
                                             "        {\n"
                                             "        },\n"
                                             "        {\n"
                                             "            \"en\": \"City Hall\",\n"
                                             "            \"reading\": \"しやくしょまえ\"\n"
                                             "        }\n"
                                             "    ],\n"
                                             "    \"version\": 1\n"
                                             "}\n");

// The fixture has to match the writer's layout exactly: keys sorted, four-space indents, an empty
// object spread over two lines and a closing newline. A change in the layout fails the byte
// comparisons here even when the reading is right.
TEST(RouteProfile, KeepsWhatItDoesNotKnowAndGivesItsOwnFormBackByteForByte) {
    QString why;
    const std::optional<RouteProfile> p = RouteProfile::Read(OwnForm, &why);
    ASSERT_TRUE(p) << why.toStdString();
    EXPECT_EQ(p->version, 1);
    ASSERT_EQ(p->stops.size(), 3u);
    EXPECT_EQ(p->stops[0].reading, QStringLiteral("たかしまやまえ"));
    // The empty object holds its place, because stops go by position. Were it dropped on reading,
    // City Hall would move from index 2 to 1 and belong to the wrong stop.
    EXPECT_TRUE(p->stops[1].isEmpty());
    // A bare "en" in a stop is an unknown key and stays in other. The names a stop knows sit under
    // "names", which setName fills.
    EXPECT_EQ(p->stops[2].other.value(QStringLiteral("en")).toString(), QStringLiteral("City Hall"));
    EXPECT_EQ(
        p->other.value(QStringLiteral("later")).toObject().value(QStringLiteral("fares")).toArray().size(),
        2);
    EXPECT_EQ(p->Write(), OwnForm);

    // Compact, or with another key order, it reads the same and is written in the own form.
    const QByteArray compact =
        R"({"version":1,"stops":[{"reading":"たかしまやまえ"},{},{"reading":"しやくしょまえ","en":"City Hall"}],)"
        R"("later":{"name":"子供","fares":[120,1.5]}})";
    const std::optional<RouteProfile> q = RouteProfile::Read(compact, &why);
    ASSERT_TRUE(q) << why.toStdString();
    // Key order and spacing play no part in equality, so the compact text equals the profile read
    // from the indented one.
    EXPECT_TRUE(*q == *p);
    EXPECT_EQ(q->Write(), OwnForm);

    // A newer version is kept as it was read.
    const std::optional<RouteProfile> newer = RouteProfile::Read(R"({"version": 3, "x": true})", &why);
    ASSERT_TRUE(newer);
    EXPECT_EQ(newer->version, 3);
    EXPECT_TRUE(newer->stops.empty());
    // Having no stops is not enough to be empty: this profile still carries the unknown key x,
    // which must not be lost.
    EXPECT_FALSE(newer->isEmpty());
    // Both sides are optionals, so a failed read gives an empty one that cannot equal newer. The
    // line checks the re-read's success and its content together.
    EXPECT_TRUE(RouteProfile::Read(newer->Write(), &why) == newer);

    RouteProfile blank;
    // Emptiness looks at what the stops hold and not at how many there are, so sizing the list for
    // a route does not by itself make a profile with content.
    blank.stops.resize(4);
    EXPECT_TRUE(blank.isEmpty());
    // The route file's extension is replaced, not added to, and the folder stays: 12.hy3 gives
    // 12.route.json beside it.
    EXPECT_EQ(RouteProfile::PathFor(QStringLiteral("/a/b/12.hy3")), QStringLiteral("/a/b/12.route.json"));
}

TEST(RouteProfile, RefusesWhatIsNotAProfileWithTheReason) {
    // The text in says is only a part of the reason, so a row may give the full sentence or just
    // the key that must be named.
    struct Case {
        QByteArray bytes;
        const char* says;
    };
    // Stops are counted from 1 in the reasons: in [{}, 2] the bad entry has index 1 and is
    // reported as 2番目. The value 1e300 is a whole number but far beyond an int, so being whole is
    // not enough for a version. Times need two-digit hours and minutes below 60. A fare of -2 is
    // refused, though -1 is a value the fare lists keep.
    const Case cases[] = {
        {"", "JSON として読めません"},
        {"{\"version\": 1,", "JSON として読めません"},
        {"[1]", "オブジェクトではありません"},
        {"{}", "「version」が 1 以上の整数ではありません"},
        {"{\"version\": \"1\"}", "「version」"},
        {"{\"version\": 0}", "「version」"},
        {"{\"version\": 1.5}", "「version」"},
        {"{\"version\": 1e300}", "「version」"},
        {"{\"version\": 1, \"stops\": {}}", "「stops」が配列ではありません"},
        {"{\"version\": 1, \"stops\": [{}, 2]}", "「stops」の2番目がオブジェクトではありません"},
        {"{\"version\": 1, \"stops\": [{\"reading\": 5}]}",
         "「stops」の1番目の「reading」が文字列ではありません"},
        {"{\"version\": 1, \"stops\": [{}, {\"arrival\": 930}]}", "「stops」の2番目の「arrival」"},
        {"{\"version\": 1, \"stops\": [{\"departure\": \"9:30:00\"}]}", "「stops」の1番目の「departure」"},
        {"{\"version\": 1, \"stops\": [{\"departure\": \"09:60:00\"}]}", "「departure」"},
        {"{\"version\": 1, \"stops\": [{}, {\"names\": {\"en\": 1}}]}", "「stops」の2番目の「names」"},
        {"{\"version\": 1, \"stops\": [{\"names\": \"Hall\"}]}", "「names」"},
        {"{\"version\": 1, \"stops\": [{\"icFares\": [206, 1.5]}]}", "「icFares」"},
        {"{\"version\": 1, \"stops\": [{\"childFares\": [-2]}]}", "「childFares」"},
        {"{\"version\": 1, \"stops\": [{\"icFares\": 206}]}", "「icFares」"},
        {"{\"version\": 1, \"stops\": [{\"childIcFares\": [103, \"x\"]}]}", "「childIcFares」"},
        {"{\"version\": 1, \"routeNumber\": 12}", "「routeNumber」"},
        {"{\"version\": 1, \"destination\": [\"駅\"]}", "「destination」"},
        {"{\"version\": 1, \"childFare\": {\"rounding\": \"up\", \"unit\": 2}}", "「childFare」"},
        {"{\"version\": 1, \"childFare\": {\"rounding\": \"half\", \"unit\": 10}}", "「childFare」"},
        {"{\"version\": 1, \"childFare\": {\"unit\": 10}}", "「childFare」"},
        {"{\"version\": 1, \"tickets\": 151}", "「tickets」"},
        {"{\"version\": 1, \"tickets\": 0}", "「tickets」"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a reason left by the row before cannot satisfy this
        // one.
        QString why;
        EXPECT_FALSE(RouteProfile::Read(c.bytes, &why)) << c.bytes.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.says))) << why.toStdString();
    }
}

// The route-wide and per-stop values of today's boards, set through the profile and
// read back from its file.
TEST(RouteProfile, CarriesNamesFaresAndTicketsThroughItsFile) {
    RouteProfile p;
    p.stops.resize(2);
    p.setRouteNumber(QStringLiteral("急行12"));
    p.setDestination(QStringLiteral("ja"), QStringLiteral("中央駅"));
    p.setDestination(QStringLiteral("en"), QStringLiteral("Central Station"));
    p.setChildFareRule(ChildFare::Rule{ChildFare::Rounding::Nearest, 5});
    p.setTickets(120);
    p.stops[0].reading = QStringLiteral("しやくしょまえ");
    p.stops[0].setName(QStringLiteral("en"), QStringLiteral("City Hall"));
    p.stops[0].setName(QStringLiteral("ko"), QStringLiteral("시청앞"));
    p.stops[0].setName(QStringLiteral("zh-Hans"), QStringLiteral("市政府前"));
    // The -1 and the 0 are entries in their own right and must come back in their places, since a
    // fare is found by its position in the list.
    p.stops[1].setIcFares({206, -1, 0});
    p.stops[1].setChildFares({110});
    p.other.insert(QStringLiteral("later"), true);

    const QByteArray bytes = p.Write();
    QString why;
    const std::optional<RouteProfile> q = RouteProfile::Read(bytes, &why);
    ASSERT_TRUE(q) << why.toStdString();
    EXPECT_TRUE(*q == p);
    // Writing what was read gives the same bytes, so loading and saving an unchanged profile
    // leaves its file as it was.
    EXPECT_EQ(q->Write(), bytes);
    EXPECT_EQ(q->routeNumber(), QStringLiteral("急行12"));
    EXPECT_EQ(q->destination(QStringLiteral("en")), QStringLiteral("Central Station"));
    // A language without a destination gives an empty string, not the text of another language.
    EXPECT_EQ(q->destination(QStringLiteral("ko")), QString());
    // The parentheses are needed: EXPECT_EQ is a macro, and the comma inside the braces would
    // otherwise split the rule into two arguments.
    EXPECT_EQ(q->childFareRule(), (ChildFare::Rule{ChildFare::Rounding::Nearest, 5}));
    EXPECT_EQ(q->tickets(), 120);
    EXPECT_EQ(q->stops[0].languages(),
              (QStringList{QStringLiteral("en"), QStringLiteral("ko"), QStringLiteral("zh-Hans")}));
    EXPECT_EQ(q->stops[0].name(QStringLiteral("ko")), QStringLiteral("시청앞"));
    EXPECT_EQ(q->stops[1].icFares(), (std::vector<int32_t>{206, -1, 0}));
    EXPECT_TRUE(q->stops[0].icFares().empty());
    EXPECT_TRUE(q->other.contains(QStringLiteral("later")));

    // Emptying a value takes its key away, so a profile with nothing is empty again.
    RouteProfile r = *q;
    r.setRouteNumber({});
    r.setDestination(QStringLiteral("ja"), {});
    r.setDestination(QStringLiteral("en"), {});
    r.setChildFareRule(std::nullopt);
    // Zero means no ticket count here, but a file with "tickets": 0 is refused on reading. The
    // setter therefore has to remove the key and not write a zero.
    r.setTickets(0);
    // Unknown keys count as content too, so this one must go before the profile can be empty.
    r.other.remove(QStringLiteral("later"));
    // The stops are emptied but stay in the list. Each kind of value set above has to be cleared,
    // as one left in any stop keeps the whole profile from being empty.
    for (RouteProfile::Stop& s : r.stops) {
        s.reading.clear();
        for (const QString& l : s.languages()) s.setName(l, {});
        s.setIcFares({});
        s.setChildFares({});
    }
    EXPECT_TRUE(r.isEmpty()) << r.Write().toStdString();
}

// A child's fare: a stop's own table first, then the route's rule, else half rounded up to 10 yen.
TEST(RouteProfile, ChildFareFromTheTableElseTheRule) {
    RouteProfile p;
    p.stops.resize(2);
    // The -1 is an answer from the table and not a gap in it: cell 2 below gives -1 and does not
    // fall through to half of 210.
    p.stops[0].setChildFares({100, -1});
    // Stops count from 0 and cells from 1, so stop 0 with cell 1 takes the table's first entry,
    // 100. The last argument is the adult fare, used only when the table has no entry.
    EXPECT_EQ(p.childFare(0, 1, 210), 100);
    EXPECT_EQ(p.childFare(0, 2, 210), -1);
    EXPECT_EQ(p.childFare(0, 3, 210), 110); // past its table
    // Stop 1 has no table and no rule is set yet: half of 210 is 105, rounded up to 110.
    EXPECT_EQ(p.childFare(1, 1, 210), 110);
    // Stop 5 is outside the two stops and is still accepted; it is treated as a stop without a
    // table.
    EXPECT_EQ(p.childFare(5, 1, 0), 0);
    // An adult fare of -1 passes through as it is, neither halved nor rounded.
    EXPECT_EQ(p.childFare(1, 1, -1), -1);
    p.setChildFareRule(ChildFare::Rule{ChildFare::Rounding::Down, 10});
    // The same 105 now goes down to 100, as the route's rule takes the place of the default.
    EXPECT_EQ(p.childFare(1, 1, 210), 100);
    EXPECT_EQ(p.childFare(0, 1, 210), 100);
    p.setChildFareRule(ChildFare::Rule{ChildFare::Rounding::Up, 1});
    // Half of 215 is 107.5, and up to the next whole yen is 108. Halving in whole numbers first
    // would lose the half and give 107.
    EXPECT_EQ(p.childFare(1, 1, 215), 108);
}

TEST(RouteProfile, KeepsATripsTimesAtEachStop) {
    // A trip that runs past midnight keeps counting hours beyond 23, so 24:01:30 comes after
    // 23:58:00 and the times stay in order along the route.
    const QByteArray timed = QByteArrayLiteral("{\n"
                                               "    \"stops\": [\n"
                                               "        {\n"
                                               "            \"departure\": \"23:58:00\",\n"
                                               "            \"reading\": \"えきまえ\"\n"
                                               "        },\n"
                                               "        {\n"
                                               "            \"arrival\": \"24:01:30\",\n"
                                               "            \"departure\": \"24:02:00\"\n"
                                               "        }\n"
                                               "    ],\n"
                                               "    \"version\": 1\n"
                                               "}\n");
    QString why;
    std::optional<RouteProfile> p = RouteProfile::Read(timed, &why);
    ASSERT_TRUE(p) << why.toStdString();
    ASSERT_EQ(p->stops.size(), 2u);
    EXPECT_TRUE(p->stops[0].arrival().isEmpty());
    EXPECT_EQ(p->stops[0].departure(), QStringLiteral("23:58:00"));
    EXPECT_EQ(p->stops[1].arrival(), QStringLiteral("24:01:30"));
    EXPECT_EQ(p->Write(), timed);
    // An empty string clears a time, and with both gone the stop counts as empty again.
    p->stops[1].setArrival(QString());
    p->stops[1].setDeparture(QString());
    EXPECT_TRUE(p->stops[1].isEmpty());

    // One full day and 90 seconds: 86400 + 90 = 86490, not wrapped back to 90.
    EXPECT_EQ(RouteProfile::Seconds(QStringLiteral("24:01:30")), 24 * 3600 + 90);
    // Midnight is a valid 0, which is why a bad time gives no value at all and not a zero.
    EXPECT_EQ(RouteProfile::Seconds(QStringLiteral("00:00:00")), 0);
    // The form is strict: a one-digit hour, missing seconds, a second of 60 and a trailing space
    // each give no value.
    for (const char* bad : {"", "1:00:00", "10:00", "10:00:60", "10:00:00 ", "ab:cd:ef"})
        EXPECT_FALSE(RouteProfile::Seconds(QString::fromLatin1(bad))) << bad;
}

} // namespace

#include "core/stepping/StopNameTurns.h"

namespace {

TEST(StopNameTurns, TheChosenLanguagesInOrderThoseWithANameOnly) {
    RouteProfile::Stop stop;
    stop.reading = QStringLiteral("えきまえ");
    stop.setName(QStringLiteral("en"), QStringLiteral("Ekimae"));
    stop.setName(QStringLiteral("ko"), QStringLiteral("역앞"));
    const QString ja = QStringLiteral("駅前");
    // Flattens the turns into one line, with + marking a turn whose prefix is set, so each
    // expected string checks order, text and flag at once.
    const auto turns = [&](const QStringList& languages, const RouteProfile::Stop* s) {
        QStringList shown;
        for (const ChimeiTurn& t : StopNameTurns(ja, s, languages))
            shown << t.language + QLatin1Char('=') + t.text + (t.prefix ? QStringLiteral("+") : QString());
        return shown.join(QLatin1Char(' '));
    };
    // The ja-Hrkt turn takes its text from the stop's reading, zh-Hans has no name and is left
    // out, and only the ja turn has its prefix set.
    EXPECT_EQ(turns({"ja", "ja-Hrkt", "en", "zh-Hans", "ko"}, &stop), u"ja=駅前+ ja-Hrkt=えきまえ+ en=Ekimae ko=역앞"_qs);
    // A language chosen twice is shown once, at its first place, and Japanese is not added when
    // another chosen language has a name.
    EXPECT_EQ(turns({"ko", "en", "ko"}, &stop), u"ko=역앞 en=Ekimae"_qs);
    // Without a name in any chosen language, or without a profile, the Japanese stands.
    EXPECT_EQ(turns({"zh-Hant"}, &stop), u"ja=駅前+"_qs);
    EXPECT_EQ(turns({"ja", "en"}, nullptr), u"ja=駅前+"_qs);
    EXPECT_EQ(turns({}, &stop), u"ja=駅前+"_qs);
    // With no Japanese name and no stop there is nothing to fall back on, so the list is empty and
    // holds no blank turn.
    EXPECT_TRUE(StopNameTurns(QString(), nullptr, {"ja"}).isEmpty());
}

} // namespace
