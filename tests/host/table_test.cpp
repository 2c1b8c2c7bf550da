/*
 * Tests the host table layer end to end. A fixture creates an empty UCDENIK table with nine fields
 * and four indexes in a temporary ROK.001 folder, and fill() appends rows in one committed batch.
 * Each test then opens its own TBFTable cursor to check round-tripping, case-insensitive seeks and
 * walks, compound keys, edits and read-only behaviour, and how damaged, locked or foreign files
 * are reported. Several tests open the table's .DAT file directly with sqlite3 to hold a lock or
 * to plant values the cursor never writes. The last test checks the case-insensitive path helpers
 * on their own.
 */
#include "host/host_paths.h"
#include "host/host_table.h"

#include "support/damaged_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>

using namespace arvelo;
using namespace arvelo::host;

namespace {

// Builds the definition every fixture table is created from. The third member of each field is 6
// or 10 for the text fields and 0 for the rest. Each index pairs a name with the list of fields
// its key is made of.
TableDef journalDef() {
    TableDef def;
    def.name = QStringLiteral("UCDENIK");
    def.fields = {
        {QStringLiteral("Cislo"), FieldType::Integer, 0},
        {QStringLiteral("Poradi"), FieldType::Integer, 0},
        {QStringLiteral("UcMD"), FieldType::Text, 6},
        {QStringLiteral("UcD"), FieldType::Text, 6},
        {QStringLiteral("Zakazka"), FieldType::Text, 10},
        {QStringLiteral("Castka"), FieldType::Amount, 0},
        {QStringLiteral("Datum"), FieldType::Date, 0},
        {QStringLiteral("Del"), FieldType::Boolean, 0},
        {QStringLiteral("Kurz"), FieldType::Float, 0},
    };
    // Cislo+Poradi is the only compound index and is the one SeekKeys and Seek2 are tested on.
    // Datum has no index, which the NoIndex check in FailuresAreAnsweredWithoutACrash relies on.
    def.indexes = {
        {QStringLiteral("UcMD"), {QStringLiteral("UcMD")}},
        {QStringLiteral("UcD"), {QStringLiteral("UcD")}},
        {QStringLiteral("Cislo+Poradi"), {QStringLiteral("Cislo"), QStringLiteral("Poradi")}},
        {QStringLiteral("Zakazka"), {QStringLiteral("Zakazka")}},
    };
    return def;
}

// One row for fill(). Datum, Del and Kurz are left unset. castkaRaw goes through Currency::fromRaw
// unchanged, so the tests compare sums as raw integers.
struct Line {
    int cislo;
    int poradi;
    QString ucMD;
    QString ucD;
    QString zakazka;
    long long castkaRaw;
};

// Each test gets a fresh temporary directory, so tables never carry rows from one test into
// another.
class HostTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Open and CreateTable take the path without an extension; the data lands in UCDENIK.DAT,
        // which is the name the byte-level tests hash, lock and damage.
        path = dir.path() + QStringLiteral("/ROK.001/UCDENIK");
        // The folder must exist before CreateTable is called.
        QDir().mkpath(dir.path() + QStringLiteral("/ROK.001"));
        QString error;
        ASSERT_EQ(CreateTable(path, journalDef(), false, &error), result::Ok)
            << error.toStdString();
    }

    // Appends after any rows already in the table, all in one BeginUpdate/CommitUpdate batch. An
    // ASSERT failure here returns from fill only, so the calling test goes on with a partly filled
    // table.
    void fill(const std::vector<Line>& lines) {
        auto t = TBFTable::create();
        ASSERT_EQ(t->Open(path), result::Ok);
        ASSERT_EQ(t->BeginUpdate(), result::Ok);
        for (const Line& l : lines) {
            ASSERT_EQ(t->Append(), result::Ok);
            t->SetValue(QStringLiteral("Cislo"), l.cislo);
            t->SetValue(QStringLiteral("Poradi"), l.poradi);
            t->SetValue(QStringLiteral("UcMD"), l.ucMD);
            t->SetValue(QStringLiteral("UcD"), l.ucD);
            t->SetValue(QStringLiteral("Zakazka"), l.zakazka);
            t->SetValue(QStringLiteral("Castka"), Currency::fromRaw(l.castkaRaw));
            ASSERT_EQ(t->Post(), result::Ok) << t->LastError().toStdString();
        }
        ASSERT_EQ(t->CommitUpdate(), result::Ok);
    }

    // Every value of one field along the current index, from First to the end.
    static QStringList walk(TBFTable& t, const QString& field) {
        QStringList seen;
        // The RecordCount check skips First on an empty table. Otherwise the list gets one entry
        // for the first record and one for each Next until Next answers NoMore.
        if (t.RecordCount() > 0 && t.First() == result::Ok) {
            do {
                seen << t.Value(field).toString();
            } while (t.Next() != result::NoMore);
        }
        return seen;
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(HostTableTest, ValuesOfEveryTypeRoundTrip) {
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    ASSERT_EQ(t->Append(), result::Ok);
    t->SetValue(QStringLiteral("cislo"), 42); // field names ignore case
    t->SetValue(QStringLiteral("UcMD"), QStringLiteral("518300"));
    t->SetValue(QStringLiteral("Zakazka"), QStringLiteral("Řízení č.1"));
    // Currency keeps four decimals in a 64-bit raw value, so -1234567.8912 reads back below as raw
    // -12345678912.
    t->SetValue(QStringLiteral("Castka"), *Currency::parse("-1234567.8912"));
    // The fractional part of the date has to survive the round trip, as the EXPECT_DOUBLE_EQ below
    // requires.
    t->SetValue(QStringLiteral("Datum"), Variant::date(46000.75));
    t->SetValue(QStringLiteral("Del"), true);
    t->SetValue(QStringLiteral("Kurz"), 25.125);
    ASSERT_EQ(t->Post(), result::Ok);
    // Closing and reopening makes every read below come from the file and not from the cursor's
    // pending edit.
    t->Close();

    ASSERT_EQ(t->Open(path), result::Ok);
    ASSERT_EQ(t->RecordCount(), 1);
    ASSERT_EQ(t->First(), result::Ok);
    // RecNo counts from 1 for the first record.
    EXPECT_EQ(t->RecNo(), 1);
    EXPECT_EQ(t->Value(QStringLiteral("Cislo")).toInt(), 42);
    EXPECT_EQ(t->Value(QStringLiteral("UcMD")).toString(), QStringLiteral("518300"));
    EXPECT_EQ(t->Value(QStringLiteral("ZAKAZKA")).toString(), QStringLiteral("Řízení č.1"));
    EXPECT_EQ(t->Value(QStringLiteral("Castka")).toCurrency().raw(), -12345678912LL);
    EXPECT_DOUBLE_EQ(t->Value(QStringLiteral("Datum")).toDate(), 46000.75);
    EXPECT_TRUE(t->Value(QStringLiteral("Del")).toBool());
    EXPECT_DOUBLE_EQ(t->Value(QStringLiteral("Kurz")).toDouble(), 25.125);
    // Fields never set read as their empty value.
    EXPECT_EQ(t->Value(QStringLiteral("UcD")).toString(), QString());
    EXPECT_EQ(t->Value(QStringLiteral("Poradi")).toInt(), 0);
}

TEST_F(HostTableTest, SeeksAndWalksInIndexOrderWithoutRegardToCase) {
    // Six rows: three share the UcMD key 518300, and Zakazka mixes letter case, Czech letters and
    // one empty value.
    fill({
        {1, 1, "602100", "311000", "Řízení", 100},
        {2, 1, "518300", "321000", "řízení", 200},
        {3, 1, "518300", "602100", "ABC", 300},
        {4, 1, "501100", "518300", "abc", 400},
        {5, 1, "518300", "211000", "čistota", 500},
        {6, 1, "511000", "211000", "", 600},
    });
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    ASSERT_EQ(t->SetIndex(QStringLiteral("ucmd")), result::Ok); // index names ignore case
    EXPECT_EQ(walk(*t, QStringLiteral("UcMD")),
              QStringList({"501100", "511000", "518300", "518300", "518300", "602100"}));

    ASSERT_EQ(t->Seek(QStringLiteral("518300")), result::Found);
    QList<long long> found;
    // Seek leaves the first matching record current. The loop reads on until the key changes or
    // the table ends.
    while (!t->Eof() && t->Value(QStringLiteral("UcMD")).toString() == u"518300") {
        found << t->Value(QStringLiteral("Cislo")).toInt();
        t->Next();
    }
    EXPECT_EQ(found, QList<long long>({2, 3, 5})); // equal keys in record order

    EXPECT_NE(t->Seek(QStringLiteral("518")), result::Found); // exact, not a prefix of a text
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecNo(), 0);
    EXPECT_NE(t->Seek(QStringLiteral("999999")), result::Found);

    // Czech letters fold like ASCII: "ŘÍZENÍ" finds "Řízení" and "řízení".
    ASSERT_EQ(t->SetIndex(QStringLiteral("Zakazka")), result::Ok);
    ASSERT_EQ(t->Seek(QStringLiteral("ŘÍZENÍ")), result::Found);
    EXPECT_EQ(t->Value(QStringLiteral("Cislo")).toInt(), 1);
    ASSERT_EQ(t->Next(), result::Ok);
    EXPECT_EQ(t->Value(QStringLiteral("Cislo")).toInt(), 2);
    ASSERT_EQ(t->Seek(QStringLiteral("ČISTOTA")), result::Found);
    EXPECT_EQ(t->Value(QStringLiteral("Cislo")).toInt(), 5);
    // Abc finds row 3 (ABC) before row 4 (abc) because equal folded keys keep record order. The
    // walk below is traced as: row 6's empty Zakazka first, then ABC and abc (rows 3 and 4),
    // čistota (row 5), then Řízení and řízení (rows 1 and 2).
    ASSERT_EQ(t->Seek(QStringLiteral("Abc")), result::Found);
    EXPECT_EQ(t->Value(QStringLiteral("Cislo")).toInt(), 3);
    // Upper and lower case sort together.
    EXPECT_EQ(walk(*t, QStringLiteral("Cislo")), QStringList({"6", "3", "4", "5", "1", "2"}));
}

TEST_F(HostTableTest, TextEqualsComparesLikeTheKeys) {
    fill({{1, 1, "518300", "", "Řízení", 100}, {2, 1, "5183", "", "abc", 0}});
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    ASSERT_EQ(t->First(), result::Ok);
    // FieldIndex turns names into the positions that TextEquals and Value(int) take.
    const int ucet = t->FieldIndex(QStringLiteral("UcMD"));
    const int zakazka = t->FieldIndex(QStringLiteral("Zakazka"));
    const int cislo = t->FieldIndex(QStringLiteral("Cislo"));
    struct Case {
        int field;
        const char* text;
        bool equal;
    };
    // A trailing space or a shorter text fails. Case is folded but accents are not stripped, so
    // Rizeni differs from Řízení. An integer field compares as its text, so 01 does not match 1.
    const Case first[] = {
        {ucet, "518300", true},      {ucet, "5183", false},     {ucet, "518300 ", false},
        {zakazka, "ŘÍZENÍ", true},   {zakazka, "řízení", true}, {zakazka, "Rizeni", false},
        {zakazka, "Řízení!", false}, {cislo, "1", true},        {cislo, "01", false},
    };
    for (const Case& c : first) {
        EXPECT_EQ(t->TextEquals(c.field, QString::fromUtf8(c.text)), c.equal) << c.text;
    }
    // Row 2 holds 5183 in UcMD, so the text that matched row 1 now fails.
    ASSERT_EQ(t->Next(), result::Ok);
    EXPECT_TRUE(t->TextEquals(zakazka, QStringLiteral("ABC")));
    EXPECT_FALSE(t->TextEquals(ucet, QStringLiteral("518300")));
    // An edited value counts before it is posted.
    t->SetValue(QStringLiteral("Zakazka"), QStringLiteral("nová"));
    EXPECT_TRUE(t->TextEquals(zakazka, QStringLiteral("NOVÁ")));
    // Cancel drops the unposted edit before the out-of-range position 99 is tried.
    t->Cancel();
    EXPECT_THROW(t->TextEquals(99, QStringLiteral("x")), HostError);
}

TEST_F(HostTableTest, CompoundIndexSeeksOnAPrefixOrAllFields) {
    std::vector<Line> lines;
    // Within each Cislo from 10 to 50, rows are appended with Poradi counting down 3, 2, 1. Record
    // order and index order therefore disagree, and a seek that lands on Poradi 1 shows the index
    // was used. Castka is c*100+p, for example 302 for 30/2.
    for (int c = 1; c <= 5; ++c) {
        for (int p = 3; p >= 1; --p) {
            lines.push_back({c * 10, p, "501100", "321000", "", c * 100 + p});
        }
    }
    fill(lines);
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    ASSERT_EQ(t->SetIndex(QStringLiteral("Cislo+Poradi")), result::Ok);

    struct Case {
        std::vector<Variant> keys;
        int found;
        long long cislo;
        long long poradi;
    };
    // A shorter key list matches the first record with that prefix in index order, so {30} finds
    // 30/1, not 30/3. A miss is expected to return 0: there is no Poradi 4, no Cislo 35 and no 60.
    const Case cases[] = {
        {{30}, result::Found, 30, 1},
        {{30, 2}, result::Found, 30, 2},
        {{QStringLiteral("40"), QStringLiteral("3")}, result::Found, 40, 3}, // text keys convert
        {{30, 4}, 0, 0, 0},
        {{35}, 0, 0, 0},
        {{60}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t->SeekKeys(c.keys), c.found) << c.keys.front().toString().toStdString();
        if (c.found == result::Found) {
            EXPECT_EQ(t->Value(QStringLiteral("Cislo")).toInt(), c.cislo);
            EXPECT_EQ(t->Value(QStringLiteral("Poradi")).toInt(), c.poradi);
        }
    }
    // After a prefix seek the walk goes on in index order to the end of the table.
    ASSERT_EQ(t->Seek2(40, 2), result::Found);
    QStringList rest;
    do {
        rest << t->Value(QStringLiteral("Cislo")).toString() + u'/' +
                    t->Value(QStringLiteral("Poradi")).toString();
    } while (t->Next() == result::Ok);
    EXPECT_EQ(rest, QStringList({"40/2", "40/3", "50/1", "50/2", "50/3"}));
    // Once the walk has run off the end, Next keeps answering NoMore.
    EXPECT_EQ(t->Next(), result::NoMore);
    // More keys than the index has fields, or no keys: not found, no record current.
    EXPECT_NE(t->SeekKeys({10, 1, 1}), result::Found);
    EXPECT_NE(t->SeekKeys({}), result::Found);
    EXPECT_TRUE(t->Eof());
}

TEST_F(HostTableTest, EverySeekAndWalkMatchesABruteForceCount) {
    // A fixed seed makes the 3000 rows the same on every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    const QStringList accounts = {"501100", "501200", "511000", "518300", "521000", "548900",
                                  "602100", "604000", "648000", "211000", "321000", "311000"};
    std::vector<Line> lines;
    for (int i = 0; i < 3000; ++i) {
        lines.push_back({i, 1, accounts[int(rng() % accounts.size())],
                         accounts[int(rng() % accounts.size())], "", (long long)(rng() % 1000000)});
    }
    fill(lines);
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    for (const QString& side : {QStringLiteral("UcMD"), QStringLiteral("UcD")}) {
        // For each account, expected holds the row count and raw Castka sum computed straight from
        // the input lines. An account never drawn reads as {0, 0} through operator[].
        std::map<QString, std::pair<int, long long>> expected;
        for (const Line& l : lines) {
            auto& e = expected[side == u"UcMD" ? l.ucMD : l.ucD];
            e.first++;
            e.second += l.castkaRaw;
        }
        ASSERT_EQ(t->SetIndex(side), result::Ok);
        for (const QString& account : accounts) {
            int count = 0;
            long long sum = 0;
            if (t->Seek(account) == result::Found) {
                // Reading by position inside the loop tests Value(int) as well as the lookup by
                // name used elsewhere.
                const int field = t->FieldIndex(side);
                const int amount = t->FieldIndex(QStringLiteral("Castka"));
                while (!t->Eof() && t->Value(field).toString() == account) {
                    ++count;
                    sum += t->Value(amount).toCurrency().raw();
                    t->Next();
                }
            }
            EXPECT_EQ(count, expected[account].first)
                << side.toStdString() << " " << account.toStdString();
            EXPECT_EQ(sum, expected[account].second);
        }
    }
}

TEST_F(HostTableTest, WritesKeepTheWalkConsistent) {
    fill({{1, 1, "501100", "", "", 1}, {2, 1, "502000", "", "", 2}, {3, 1, "503000", "", "", 3}});
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    ASSERT_EQ(t->SetIndex(QStringLiteral("UcMD")), result::Ok);

    // Changing the key of the current record moves it in the index.
    ASSERT_EQ(t->Seek(QStringLiteral("501100")), result::Found);
    t->SetValue(QStringLiteral("UcMD"), QStringLiteral("509000"));
    ASSERT_EQ(t->Post(), result::Ok);
    EXPECT_EQ(t->Value(QStringLiteral("UcMD")).toString(), QStringLiteral("509000"));
    // After the post the moved record is the last one in UcMD order, so Next from it finds
    // nothing.
    EXPECT_EQ(t->Next(), result::NoMore);
    EXPECT_EQ(walk(*t, QStringLiteral("UcMD")), QStringList({"502000", "503000", "509000"}));

    // Deleting makes the next record in index order current.
    ASSERT_EQ(t->Seek(QStringLiteral("502000")), result::Found);
    ASSERT_EQ(t->Delete(), result::Ok);
    ASSERT_FALSE(t->Eof());
    EXPECT_EQ(t->Value(QStringLiteral("UcMD")).toString(), QStringLiteral("503000"));
    EXPECT_EQ(t->RecordCount(), 2);

    // A rolled-back batch leaves nothing behind.
    ASSERT_EQ(t->BeginUpdate(), result::Ok);
    for (int i = 0; i < 10; ++i) {
        // Each Post inside the batch succeeds; RollbackUpdate alone has to undo all ten rows.
        t->Append();
        t->SetValue(QStringLiteral("UcMD"), QStringLiteral("600000"));
        ASSERT_EQ(t->Post(), result::Ok);
    }
    t->RollbackUpdate();
    EXPECT_EQ(t->RecordCount(), 2);
    EXPECT_NE(t->Seek(QStringLiteral("600000")), result::Found);

    // A cancelled append writes nothing.
    t->Append();
    t->SetValue(QStringLiteral("UcMD"), QStringLiteral("700000"));
    t->Cancel();
    EXPECT_EQ(t->RecordCount(), 2);
}

TEST_F(HostTableTest, ReadingNeverChangesTheFile) {
    fill({{1, 1, "501100", "602100", "X", 5}, {2, 1, "518300", "602100", "Y", 6}});
    // The digest covers only the .DAT file, so any write to it during the reads below shows up as
    // a changed hash.
    const QString file = path + QStringLiteral(".DAT");
    // Reads the whole file again on each call; file is captured by reference.
    auto digest = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = digest();
    {
        // The cursor lives in its own scope so that it is destroyed before the second digest is
        // taken.
        auto t = TBFTable::create();
        ASSERT_EQ(t->Open(path), result::Ok);
        for (const QString& index :
             {QStringLiteral("UcMD"), QStringLiteral("UcD"), QStringLiteral("Cislo+Poradi")}) {
            ASSERT_EQ(t->SetIndex(index), result::Ok);
            walk(*t, QStringLiteral("Castka"));
            // Seek results are ignored here; the test only checks that nothing was written.
            t->Seek(QStringLiteral("602100"));
        }
        t->RecordCount();
    }
    EXPECT_EQ(digest(), before);
}

TEST_F(HostTableTest, FailuresAreAnsweredWithoutACrash) {
    auto t = TBFTable::create();
    // Missing file; operations on a cursor that is not open.
    EXPECT_EQ(t->Open(dir.path() + QStringLiteral("/NEXISTUJE")), result::NotFound);
    EXPECT_FALSE(t->IsOpen());
    EXPECT_EQ(t->First(), result::NotOpen);
    EXPECT_EQ(t->SetIndex(QStringLiteral("UcMD")), result::NotOpen);
    // A cursor that is not open counts zero records instead of failing, while Value on it throws.
    EXPECT_EQ(t->RecordCount(), 0);
    EXPECT_THROW(t->Value(QStringLiteral("UcMD")), HostError);

    // Files that are not tables.
    struct Bad {
        const char* name;
        QByteArray content;
    };
    // The SQLite header text and a null byte, followed by filler, give a file that starts like a
    // database but is not one.
    QByteArray header = QByteArray("SQLite format 3") + '\0';
    const Bad bad[] = {
        {"TEXT", "[Global]\nUcetni rok=2025\n"},
        {"EMPTY", ""},
        {"JUNK", QByteArray(5000, '\x5a')},
        {"HEADER", header + QByteArray(200, '\x01')},
    };
    // The same cursor t is reused for every bad file. Each failed Open must leave it closed with
    // LastError set, or the checks on the next file would see stale state.
    for (const Bad& b : bad) {
        QFile f(dir.path() + u'/' + QLatin1String(b.name) + QStringLiteral(".DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b.content);
        f.close();
        // Open takes the name without .DAT, matching the files written just above.
        const int rc = t->Open(dir.path() + u'/' + QLatin1String(b.name));
        EXPECT_NE(rc, result::Ok) << b.name;
        EXPECT_FALSE(t->IsOpen()) << b.name;
        EXPECT_FALSE(t->LastError().isEmpty()) << b.name;
    }

    // A database with two tables is not a host table.
    {
        // A real SQLite database with two tables must be recognised and answered with NotATable
        // instead of a generic failure.
        const QByteArray two = (dir.path() + QStringLiteral("/TWO.DAT")).toUtf8();
        sqlite3* db = nullptr;
        sqlite3_open(two.constData(), &db);
        sqlite3_exec(db, "CREATE TABLE a(x); CREATE TABLE b(y);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(t->Open(dir.path() + QStringLiteral("/TWO")), result::NotATable);
    }

    // A truncated table file: whatever opens, reading it never crashes.
    fill({{1, 1, "501100", "602100", "X", 5}});
    {
        // fill appends, so together with the single row added just before, the table holds 2001
        // rows before it is cut. The halved copy is opened under another name, which leaves the
        // fixture table intact for the checks that follow.
        std::vector<Line> many;
        for (int i = 0; i < 2000; ++i) {
            many.push_back({i, 1, "501100", "602100", QStringLiteral("Z%1").arg(i), i});
        }
        fill(many);
        QFile whole(path + QStringLiteral(".DAT"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray content = whole.readAll();
        QFile cut(dir.path() + QStringLiteral("/CUT.DAT"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(content.left(content.size() / 2));
        cut.close();
        // Open may succeed or fail on the cut file, and either is accepted. The test fails only on
        // a crash or on an exception other than HostError.
        if (t->Open(dir.path() + QStringLiteral("/CUT")) == result::Ok) {
            t->SetIndex(QStringLiteral("Zakazka"));
            try {
                walk(*t, QStringLiteral("Zakazka"));
                t->Seek(QStringLiteral("Z1999"));
            } catch (const HostError&) {
                // the missing half is a read error, as it must be
            }
            t->Close();
        }
    }

    // A missing index fails; a missing field raises an error the caller catches.
    ASSERT_EQ(t->Open(path), result::Ok);
    // Datum is a field but has no index in journalDef, so SetIndex answers NoIndex.
    EXPECT_EQ(t->SetIndex(QStringLiteral("Datum")), result::NoIndex);
    EXPECT_FALSE(t->LastError().isEmpty());
    ASSERT_EQ(t->First(), result::Ok);
    EXPECT_THROW(t->Value(QStringLiteral("Neexistuje")), HostError);
    EXPECT_THROW(t->SetValue(QStringLiteral("Neexistuje"), 1), HostError);
    // FieldIndex reports an unknown name with -1 instead of throwing.
    EXPECT_EQ(t->FieldIndex(QStringLiteral("Neexistuje")), -1);
    EXPECT_THROW(t->Value(99), HostError);
    // Past the end no record is current.
    while (t->Next() == result::Ok) {
    }
    EXPECT_TRUE(t->Eof());
    EXPECT_THROW(t->Value(QStringLiteral("UcMD")), HostError);
    EXPECT_EQ(t->Delete(), result::NoRecord);
}

TEST_F(HostTableTest, AWriterLockedOutGetsAResultCode) {
    fill({{1, 1, "501100", "", "", 1}});
    const QByteArray file = (path + QStringLiteral(".DAT")).toUtf8();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.constData(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE on a second connection holds the file until the ROLLBACK at the end of the
    // test.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto t = TBFTable::create();
    const int rc = t->Open(path);
    // The lock may show either at Open or at the first write. Both cases must come back as the
    // Locked code, not as an exception.
    if (rc == result::Ok) {
        EXPECT_EQ(t->BeginUpdate(), result::Locked);
        t->Close();
    } else {
        EXPECT_EQ(rc, result::Locked);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

using test::zeroPages;

TEST_F(HostTableTest, AReadErrorIsNeverTakenForTheEndOfTheData) {
    std::vector<Line> many;
    for (int i = 0; i < 3000; ++i) {
        // UcMD cycles through 97 keys: row 5 gets 500005 and row 100 gets 500003. Zakazka is Z
        // followed by the row number, for example Z5.
        many.push_back({i, 1, QStringLiteral("5%1").arg(i % 97, 5, 10, QChar(u'0')), "602100",
                        QStringLiteral("Z%1").arg(i), i});
    }
    fill(many);
    const QString file = path + QStringLiteral(".DAT");
    // Counts 4096-byte pages. More than 20 are required so that the damaged range lies well inside
    // the file.
    const int pages = int(QFileInfo(file).size() / 4096);
    ASSERT_GT(pages, 20);
    // Damages a few pages starting about two thirds into the file. With 60 pages, for example, the
    // range runs from 40 to 43.
    zeroPages(file, pages * 2 / 3, pages * 2 / 3 + 3);

    // Every walk, in record order and along every index, either sees every
    // record or raises an error; at least one of them meets the damage.
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    int failed = 0;
    // An empty name skips SetIndex, so the first pass walks in record order. Each later pass
    // switches to the named index.
    for (const QString& index : {QString(), QStringLiteral("UcMD"), QStringLiteral("Zakazka"),
                                 QStringLiteral("Cislo+Poradi")}) {
        if (!index.isEmpty()) {
            ASSERT_EQ(t->SetIndex(index), result::Ok);
        }
        int seen = 0;
        try {
            for (int rc = t->First(); rc == result::Ok; rc = t->Next()) {
                ++seen;
            }
            // A walk that ends without an exception must have seen all 3000 rows; stopping early
            // would be a read error mistaken for the end of the data.
            EXPECT_EQ(seen, 3000) << index.toStdString();
        } catch (const HostError& e) {
            ++failed;
            // The error text has to name the damaged file.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("UCDENIK.DAT")))
                << e.what();
        }
    }
    EXPECT_GT(failed, 0);
    t->Close();

    // With every page but the first gone, counting and seeking fail too.
    zeroPages(file, 1, pages);
    // Open still answers Ok with only the first page intact; the errors appear at the first read.
    ASSERT_EQ(t->Open(path), result::Ok);
    EXPECT_THROW(t->RecordCount(), HostError);
    EXPECT_THROW(t->First(), HostError);
    // SetIndex still answers Ok here; only the seek that follows has to fail.
    ASSERT_EQ(t->SetIndex(QStringLiteral("Zakazka")), result::Ok);
    EXPECT_THROW(t->Seek(QStringLiteral("Z1")), HostError);
}

TEST_F(HostTableTest, ALockThatOutlastsTheBusyWaitIsAnError) {
    fill({{1, 1, "501100", "", "", 1}, {2, 1, "501100", "", "", 2}});
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    const QByteArray file = (path + QStringLiteral(".DAT")).toUtf8();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // While the other connection holds its exclusive lock, both reads throw HostError instead of
    // returning a code.
    EXPECT_THROW(t->First(), HostError);
    EXPECT_THROW(t->RecordCount(), HostError);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the other connection has rolled back and closed, the same cursor reads again and sees
    // both rows.
    EXPECT_EQ(t->RecordCount(), 2);
}

TEST_F(HostTableTest, StoredValuesBeyondTheirRangeAreErrorsNotWrappedNumbers) {
    fill({{1, 1, "501100", "", "", 1}});
    struct Case {
        const char* sql;
        const char* field;
    };
    // Values written straight through SQL that the cursor would never store. 1.5e300 and -9.3e18
    // lie outside the 64-bit raw range of Castka, whose minimum is about -9.22e18, and both Datum
    // values must be refused as well.
    const Case cases[] = {
        {"UPDATE UCDENIK SET Castka = 1.5e300", "Castka"},
        {"UPDATE UCDENIK SET Castka = -9.3e18", "Castka"},
        {"UPDATE UCDENIK SET Datum = 1e300", "Datum"},
        {"UPDATE UCDENIK SET Datum = 3000000", "Datum"},
    };
    const QByteArray file = (path + QStringLiteral(".DAT")).toUtf8();
    // Each case applies one UPDATE to the single row through its own connection, closes it, and
    // reads the value back with a fresh cursor.
    for (const Case& c : cases) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        auto t = TBFTable::create();
        ASSERT_EQ(t->Open(path), result::Ok);
        ASSERT_EQ(t->First(), result::Ok);
        EXPECT_THROW(t->Value(QString::fromLatin1(c.field)), HostError) << c.sql;
    }
    // The largest amount that fits still reads exactly.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.constData(), &db), SQLITE_OK);
    // 9223372036854775807 is the largest 64-bit integer, and as an integer it must come back
    // unchanged. The same statement also overwrites the out-of-range Datum left by the last case.
    sqlite3_exec(db, "UPDATE UCDENIK SET Castka = 9223372036854775807, Datum = 45658.5", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    ASSERT_EQ(t->First(), result::Ok);
    EXPECT_EQ(t->Value(QStringLiteral("Castka")).toCurrency().raw(), 9223372036854775807LL);
}

TEST_F(HostTableTest, OpensUnderAnyLetterCaseAndDelimiter) {
    fill({{1, 1, "501100", "", "", 1}});
    auto t = TBFTable::create();
    // Backslashes and lower case are used here, although the folder and file were created as
    // ROK.001 and UCDENIK.
    QString windowsStyle = dir.path() + QStringLiteral("\\rok.001\\ucdenik");
    EXPECT_EQ(t->Open(windowsStyle), result::Ok);
    EXPECT_EQ(t->RecordCount(), 1);
}

TEST(HostPaths, ResolveAndListWithoutRegardToCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Folders in three letter cases, plus one whose suffix is not numeric.
    for (const char* name : {"ROK.002", "Rok.001", "rok.010", "Rok.txt"}) {
        QDir(dir.path()).mkdir(QLatin1String(name));
    }
    // Each temporary QFile is opened only to create an empty file.
    QFile(dir.path() + QStringLiteral("/ROK.INI")).open(QIODevice::WriteOnly);
    QFile(dir.path() + QStringLiteral("/Rok.003"))
        .open(QIODevice::WriteOnly); // a file, not a folder

    // With true, only folders are listed, so ROK.INI and the file Rok.003 are left out. Names keep
    // their on-disk case and come back sorted without regard to case.
    EXPECT_EQ(paths::list(dir.path(), QStringLiteral("Rok.*"), true),
              QStringList({"Rok.001", "ROK.002", "rok.010", "Rok.txt"}));
    // With false, files are listed too. The pattern rok.0* drops Rok.txt and ROK.INI.
    EXPECT_EQ(paths::list(dir.path(), QStringLiteral("rok.0*"), false),
              QStringList({"Rok.001", "ROK.002", "Rok.003", "rok.010"}));
    // resolve turns backslashes into slashes, takes the letter case found on disk and keeps a
    // trailing slash.
    EXPECT_EQ(paths::resolve(dir.path() + QStringLiteral("\\rok.002\\")),
              dir.path() + QStringLiteral("/ROK.002/"));
    EXPECT_EQ(paths::resolve(dir.path() + QStringLiteral("/rok.ini")),
              dir.path() + QStringLiteral("/ROK.INI"));
    // A missing component stays as written, the existing part is resolved.
    EXPECT_EQ(paths::resolve(dir.path() + QStringLiteral("/rok.001/NOVY/x.dat")),
              dir.path() + QStringLiteral("/Rok.001/NOVY/x.dat"));
    // folder needs no existing path: it converts delimiters and makes the result end with exactly
    // one slash.
    EXPECT_EQ(paths::folder(QStringLiteral("C:\\Data\\Money")), QStringLiteral("C:/Data/Money/"));
    EXPECT_EQ(paths::folder(QStringLiteral("/a/b//")), QStringLiteral("/a/b/"));
}
