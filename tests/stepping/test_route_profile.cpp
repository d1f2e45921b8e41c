// The route's profile N.route.json: what it keeps, what it refuses.
#include "stepping/RouteProfile.h"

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

TEST(RouteProfile, KeepsWhatItDoesNotKnowAndGivesItsOwnFormBackByteForByte) {
    QString why;
    const std::optional<RouteProfile> p = RouteProfile::Read(OwnForm, &why);
    ASSERT_TRUE(p) << why.toStdString();
    EXPECT_EQ(p->version, 1);
    ASSERT_EQ(p->stops.size(), 3u);
    EXPECT_EQ(p->stops[0].reading, QStringLiteral("たかしまやまえ"));
    EXPECT_TRUE(p->stops[1].isEmpty());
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
    EXPECT_TRUE(*q == *p);
    EXPECT_EQ(q->Write(), OwnForm);

    // A newer version is kept as it was read.
    const std::optional<RouteProfile> newer = RouteProfile::Read(R"({"version": 3, "x": true})", &why);
    ASSERT_TRUE(newer);
    EXPECT_EQ(newer->version, 3);
    EXPECT_TRUE(newer->stops.empty());
    EXPECT_FALSE(newer->isEmpty());
    EXPECT_TRUE(RouteProfile::Read(newer->Write(), &why) == newer);

    RouteProfile blank;
    blank.stops.resize(4);
    EXPECT_TRUE(blank.isEmpty());
    EXPECT_EQ(RouteProfile::PathFor(QStringLiteral("/a/b/12.hy3")), QStringLiteral("/a/b/12.route.json"));
}

TEST(RouteProfile, RefusesWhatIsNotAProfileWithTheReason) {
    struct Case {
        QByteArray bytes;
        const char* says;
    };
    const Case cases[] = {
        {"", "JSON として読めません"},
        {"{\"version\": 1,", "JSON として読めません"},
        {"[1]", "オブジェクトではありません"},
        {"{}", "「version」が 1 以上の整数ではありません"},
        {"{\"version\": \"1\"}", "「version」"},
        {"{\"version\": 0}", "「version」"},
        {"{\"version\": 1.5}", "「version」"},
        {"{\"version\": 1, \"stops\": {}}", "「stops」が配列ではありません"},
        {"{\"version\": 1, \"stops\": [{}, 2]}", "「stops」の2番目がオブジェクトではありません"},
        {"{\"version\": 1, \"stops\": [{\"reading\": 5}]}",
         "「stops」の1番目の「reading」が文字列ではありません"},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(RouteProfile::Read(c.bytes, &why)) << c.bytes.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.says))) << why.toStdString();
    }
}

} // namespace
