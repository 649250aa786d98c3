// The notification's texts and the once-per-day rule; what is found in a collection and how a
// server shows it is tested on real servers by scripts/test_headless_notify.sh.
#include "notify/announcements.h"
#include "settings/settingsstore.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace natalis;

namespace {

const QDate today(2025, 3, 12); // a Wednesday

Announcement make(Announcement::Kind kind, const QString& name, std::optional<int> years,
                  int inDays = 0, bool group = false, const QString& type = "Singer") {
    static qint32 id = 0;
    Announcement a;
    a.kind = kind;
    a.id = ++id;
    a.name = name;
    a.type = type;
    a.group = group;
    a.day = today.addDays(inDays);
    a.years = years;
    return a;
}

} // namespace

class TestNotify : public QObject {
    Q_OBJECT
private slots:
    void composing_data() {
        QTest::addColumn<std::vector<Announcement>>("announcements");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("body");
        using A = Announcement;
        QTest::newRow("births and deaths today")
            << std::vector<A>{make(A::BornToday, "Ann", 45), make(A::BornToday, "Bo", {}),
                              make(A::DiedToday, "Cy", 1)}
            << 1 << true << "2 birthdays and 1 death day today"
            << "Ann (Singer), 45 today\nBo (Singer), birthday today\n"
               "Cy (Singer), died 1 year ago today";
        QTest::newRow("groups")
            << std::vector<A>{make(A::BornToday, "Band", 10, 0, true, "Group"),
                              make(A::DiedToday, "Duo", {}, 0, true, "Group")}
            << 1 << true << "1 birthday and 1 death day today"
            << "Band (Group), formed 10 years ago today\nDuo (Group), disbanded on this day";
        // The dead and the disbanded have no age: years since, and the year of the end.
        const auto ended = [](A a, std::optional<int> year) {
            a.ended = true;
            a.endYear = year;
            return a;
        };
        QTest::newRow("the dead")
            << std::vector<A>{ended(make(A::BornToday, "Jane Birkin", 80), 2023),
                              ended(make(A::BornToday, "Bach", 339, 0, false, "Composer"), 1750),
                              ended(make(A::BornToday, "Anon", {}), {}),
                              ended(make(A::BornToday, "Duo", 60, 0, true, "Group"), 1970),
                              ended(make(A::Birthday, "Nina", 92, 1), 2003)}
            << 1 << false << "4 birthdays today, 1 birthday tomorrow"
            << "Jane Birkin (Singer), born 80 years ago today (died 2023)\n"
               "Bach (Composer), born 339 years ago today (died 1750)\n"
               "Anon (Singer), born on this day (died)\n"
               "Duo (Group), formed 60 years ago today (disbanded 1970)\n"
               "Nina (Singer), born 92 years ago tomorrow (died 2003)";
        QTest::newRow("coming days only")
            << std::vector<A>{make(A::Birthday, "Eve", 30, 1), make(A::Birthday, "Fay", {}, 2)} << 3
            << false << "2 birthdays in the next 3 days"
            << "Eve (Singer), 30 tomorrow\nFay (Singer), birthday on Friday 14 March";
        QTest::newRow("today and tomorrow")
            << std::vector<A>{make(A::BornToday, "Gil", 2), make(A::Birthday, "Hal", 3, 1)} << 1
            << false << "1 birthday today, 1 birthday tomorrow"
            << "Gil (Singer), 2 today\nHal (Singer), 3 tomorrow";
        QTest::newRow("markup escaped")
            << std::vector<A>{make(A::BornToday, "Tom <b>&</b> Jerry", 5, 0, false, "R&B")} << 1
            << true << "1 birthday today"
            << "Tom &lt;b&gt;&amp;&lt;/b&gt; Jerry (R&amp;B), 5 today";
        QTest::newRow("no markup: as it is")
            << std::vector<A>{make(A::BornToday, "Tom <b>&</b> Jerry", 5, 0, false, "R&B")} << 1
            << false << "1 birthday today"
            << "Tom <b>&</b> Jerry (R&B), 5 today";
    }
    void composing() {
        QFETCH(std::vector<Announcement>, announcements);
        QFETCH(int, daysAhead);
        QFETCH(bool, markup);
        const NotificationText text = ComposeNotification(announcements, today, daysAhead, markup);
        QTEST(text.summary, "summary");
        QTEST(text.body, "body");
    }

    void atMostEightLines() {
        for (const int count : {8, 9, 20}) {
            std::vector<Announcement> many;
            for (int i = 0; i < count; ++i)
                many.push_back(make(Announcement::BornToday, QStringLiteral("P%1").arg(i), 20));
            const QStringList lines =
                ComposeNotification(many, today, 1, false).body.split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 8);
            QCOMPARE(lines.last(), count == 8 ? QStringLiteral("P7 (Singer), 20 today")
                                              : QStringLiteral("and %1 more").arg(count - 7));
        }
    }

    void oncePerDayAndSetOfNames() {
        QTemporaryDir dir;
        IniSettingsStore store(dir.filePath(QStringLiteral("Natalis.ini")));
        const std::vector<Announcement> ann{make(Announcement::BornToday, "Ann", 45)};
        std::vector<Announcement> more = ann;
        more.push_back(make(Announcement::Birthday, "Bo", 3, 1));
        const QString digest = AnnouncementDigest(ann);
        QCOMPARE(AnnouncementDigest(ann), digest);
        QVERIFY(AnnouncementDigest(more) != digest);

        QVERIFY(!AlreadyAnnounced(store, today, digest));
        QVERIFY(RememberAnnouncement(store, today, digest));
        QVERIFY(AlreadyAnnounced(store, today, digest));
        QVERIFY(!AlreadyAnnounced(store, today, AnnouncementDigest(more))); // a name more
        QVERIFY(!AlreadyAnnounced(store, today.addDays(1), digest));        // the next day
    }
};

QTEST_GUILESS_MAIN(TestNotify)
#include "test_notify.moc"
