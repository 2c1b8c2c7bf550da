/*
 * Checks that journals (UCDENIK) written by other tools in the storage variants of
 * storage_variants.h read exactly like a journal the program writes itself. reading flattens what
 * the program can see of a table into a list of strings: every record's normalized values, each
 * index's walk order, and a fixed set of seeks with keys in other letter cases. ownReading builds
 * the reference list through CreateTable and TBFTable. Further tests cover the notes listing
 * conversions, refused values that name their file and column, writes through a table sorted by
 * key, and the text and unit parsers in host_values.
 */
#include "host/host_schema.h"
#include "host/host_table.h"
#include "host/host_values.h"
#include "host/sqlite_table.h"
#include "storage_variants.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace arvelo;
using namespace arvelo::host;
using arvelo::testing::StorageVariant;

namespace {

// A field's value in one comparable form: what the program's readers take from it.
QString normalized(FieldType type, const host::Variant& v) {
    // Dates keep six decimals, so a day number of 45717.4375 reads as 45717.437500. A REAL or text
    // date therefore compares equal to the program's own only if both convert to the same day and
    // time.
    switch (type) {
    case FieldType::Amount:
        return v.toCurrency().toPlainString();
    case FieldType::Date:
        return QString::number(v.toDate(), 'f', 6);
    case FieldType::Integer:
    case FieldType::Boolean:
        return QString::number(v.toInt());
    default:
        return v.toString();
    }
}

// What the program can see of a journal: every value, every index's order, and
// seeks for keys in other letter cases than stored, each with the records its
// walk finds under that key.
QStringList reading(const QString& path, long long* sorts = nullptr) {
    QStringList out;
    const TableDef& def = *schema::find(QStringLiteral("UCDENIK"));
    auto t = std::make_unique<SqliteTable>();
    // A failed open gives a single line with the error, so the comparison with the reference fails
    // and shows why.
    if (t->Open(path) != result::Ok) {
        return {QStringLiteral("open failed: ") + t->LastError()};
    }
    // Records are listed in table order with their record numbers, before any index is set.
    for (int rc = t->First(); rc == result::Ok; rc = t->Next()) {
        QStringList row;
        for (const FieldDef& f : def.fields) {
            row << normalized(f.type, t->Value(f.name));
        }
        out << QStringLiteral("record %1: %2").arg(t->RecNo()).arg(row.join(u'|'));
    }
    for (const IndexDef& idx : def.indexes) {
        // A failed index is recorded in the output and the other indexes are still walked.
        if (t->SetIndex(idx.name) != result::Ok) {
            out << QStringLiteral("index %1 failed: %2").arg(idx.name, t->LastError());
            continue;
        }
        QStringList order;
        for (int rc = t->First(); rc == result::Ok; rc = t->Next()) {
            order << QString::number(t->Value(QStringLiteral("Cislo")).toInt());
        }
        out << QStringLiteral("walk %1: %2").arg(idx.name, order.join(u','));
    }
    struct Probe {
        const char* index;
        host::Variant key;
    };
    // The probes search with keys in letter cases other than the stored ones. "řez" is only a
    // prefix of stored keys and must find nothing; "999999" and number 7 are not stored at all.
    const Probe probes[] = {
        {"UcMD", "řez-01"}, {"UcMD", "ŘEZ-01"}, {"UcMD", "řez-02"}, {"UcMD", "ČÁSTA"},
        {"UcMD", "501100"}, {"UcMD", "řez"},    {"UcD", "řez-01"},  {"UcD", "částa"},
        {"UcD", "999999"},  {"Cislo", 4},       {"Cislo", 7},
    };
    for (const Probe& p : probes) {
        const QString index = QString::fromLatin1(p.index);
        t->SetIndex(index);
        QStringList found;
        // The walk runs on from the found record as long as the key field still equals the probe:
        // text by the table's own TextEquals, numbers by value.
        if (t->Seek(p.key) == result::Found) {
            const int field = t->FieldIndex(index);
            do {
                found << QString::number(t->Value(QStringLiteral("Cislo")).toInt());
            } while (t->Next() == result::Ok &&
                     (p.key.isText() ? t->TextEquals(field, p.key.toString())
                                     : t->Value(field).toInt() == p.key.toInt()));
        }
        out << QStringLiteral("seek %1 %2: %3")
                   .arg(index, p.key.toString(),
                        found.isEmpty() ? QStringLiteral("-") : found.join(u','));
    }
    // SortsRun is reported only when asked for, after every walk and seek has run.
    if (sorts) {
        *sorts = t->SortsRun();
    }
    return out;
}

QByteArray fileHash(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        // An empty hash for a missing file cannot equal the hash of a written file.
        return {};
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class StorageVariants : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString variantPath(const char* name) {
        // Each variant gets its own folder, with spaces in its name turned into underscores. The
        // table is always named UCDENIK, and the writers add .DAT to it.
        const QString folder = dir.path() + u'/' + QString::fromLatin1(name).replace(u' ', u'_');
        QDir().mkpath(folder);
        return folder + QStringLiteral("/UCDENIK");
    }

    // The same lines written by the program itself.
    QStringList ownReading() {
        const QString path = variantPath("reference");
        const TableDef& def = *schema::find(QStringLiteral("UCDENIK"));
        // On failure the reference is empty, and the size check in the test then fails.
        if (CreateTable(path, def, false) != result::Ok) {
            return {};
        }
        auto t = TBFTable::create();
        t->Open(path);
        for (const arvelo::testing::JournalLine& l : arvelo::testing::journalLines()) {
            t->Append();
            t->SetValue(QStringLiteral("Cislo"), l.cislo);
            t->SetValue(QStringLiteral("Datum"), host::Variant::date(l.day));
            t->SetValue(QStringLiteral("UcMD"), QString::fromUtf8(l.ucMD));
            t->SetValue(QStringLiteral("UcD"), QString::fromUtf8(l.ucD));
            t->SetValue(QStringLiteral("Castka"), *Currency::parse(QString::fromLatin1(l.castka)));
            t->SetValue(QStringLiteral("Zakazka"), QString::fromUtf8(l.zakazka));
            // Odd numbers are flagged, matching the cislo % 2 that writeJournalVariant stores.
            t->SetValue(QStringLiteral("Del"), l.cislo % 2 == 1);
            t->Post();
        }
        t->Close();
        return reading(path);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(StorageVariants, EveryReadableVariantReadsLikeTheProgramsOwnTable) {
    const QStringList expected = ownReading();
    // 6 records, 3 index walks and 11 seek probes make 20 lines.
    ASSERT_EQ(expected.size(), 6 + 3 + 11);
    // The reference itself holds what the lines say, so that agreeing with it means something.
    EXPECT_TRUE(expected.contains(QStringLiteral("seek UcMD řez-01: 3,1")));
    EXPECT_TRUE(expected.contains(QStringLiteral("seek UcMD ČÁSTA: 4,6")));
    EXPECT_TRUE(expected.contains(QStringLiteral("seek UcMD řez: -")));
    EXPECT_TRUE(expected.contains(QStringLiteral("walk Cislo: 1,2,3,4,5,6")));

    for (const StorageVariant& v : arvelo::testing::readableVariants()) {
        SCOPED_TRACE(v.name);
        const QString path = variantPath(v.name);
        ASSERT_EQ(arvelo::testing::writeJournalVariant(path, v), QString());
        // The hash taken before reading is compared afterwards, to show that reading left the file
        // untouched.
        const QByteArray before = fileHash(path + QStringLiteral(".DAT"));
        long long sorts = -1;
        const QStringList got = reading(path, &sorts);
        // Seeks and walks run on an index of the program's order, never on a sorted scan.
        EXPECT_EQ(sorts, 0);
        EXPECT_EQ(got.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        // Key tables and conversions live in memory: the file stays as it was.
        EXPECT_EQ(fileHash(path + QStringLiteral(".DAT")), before);
    }
}

TEST_F(StorageVariants, ConversionsAreListedForTheChecks) {
    struct Case {
        const char* variant;
        QStringList mentions; // one note each, by a word it must hold
    };
    const Case cases[] = {
        {"own layout", {}},
        {"NOCASE index",
         {QStringLiteral("UcMD řadí sloupec UcMD podle NOCASE"),
          QStringLiteral("UcD řadí sloupec UcD podle NOCASE")}},
        {"sqlite3 defaults",
         {QStringLiteral("Castka (REAL): částky v korunách"), QStringLiteral("podle BINARY")}},
        {"ISO text dates", {QStringLiteral("Datum: data uložená jako text")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const StorageVariant* v = nullptr;
        // Looks up the variant by its name in the list of readable variants.
        for (const StorageVariant& candidate : arvelo::testing::readableVariants()) {
            if (QLatin1String(candidate.name) == QLatin1String(c.variant)) {
                v = &candidate;
            }
        }
        ASSERT_NE(v, nullptr);
        const QString path = variantPath(c.variant);
        ASSERT_EQ(arvelo::testing::writeJournalVariant(path, *v), QString());
        // The table is read once before the notes are asked for.
        ASSERT_FALSE(reading(path).isEmpty());
        auto t = TBFTable::create();
        ASSERT_EQ(t->Open(path), result::Ok);
        // Every index is set and every record's date and amount are read before ReadingNotes is
        // asked for.
        for (const IndexDef& idx : schema::find(QStringLiteral("UCDENIK"))->indexes) {
            ASSERT_EQ(t->SetIndex(idx.name), result::Ok);
        }
        for (int rc = t->First(); rc == result::Ok; rc = t->Next()) {
            t->Value(QStringLiteral("Datum"));
            t->Value(QStringLiteral("Castka"));
        }
        const QString notes = t->ReadingNotes().join(u'\n');
        // The program's own layout must produce no notes at all.
        if (c.mentions.isEmpty()) {
            EXPECT_TRUE(notes.isEmpty()) << notes.toStdString();
        }
        for (const QString& m : c.mentions) {
            EXPECT_TRUE(notes.contains(m)) << notes.toStdString();
        }
    }
}

// What cannot be read without guessing is refused, naming the file and the column.
TEST_F(StorageVariants, AmbiguousOrBrokenValuesAreRefusedByName) {
    struct Case {
        const char* name;
        const char* sql; // run on the program's own table holding the lines
        const char* column;
    };
    // Each SQL statement damages a single column of a freshly written own-layout table. The first
    // rebuilds the table with an INTEGER amount column.
    const Case cases[] = {
        {"integer amount column",
         "CREATE TABLE x AS SELECT * FROM UCDENIK; DROP TABLE UCDENIK; "
         "CREATE TABLE UCDENIK (Cislo INTEGER, Datum DATE, UcMD TEXT, Castka INTEGER); "
         "INSERT INTO UCDENIK SELECT Cislo, Datum, UcMD, Castka FROM x; DROP TABLE x",
         "Castka"},
        {"units in the ten-thousandths column", "UPDATE UCDENIK SET Castka = 1234.5", "Castka"},
        {"text in the ten-thousandths column", "UPDATE UCDENIK SET Castka = '12,50 Kč'", "Castka"},
        {"a date that is no date", "UPDATE UCDENIK SET Datum = '31.2.2025'", "Datum"},
        {"an ISO date out of range", "UPDATE UCDENIK SET Datum = '0099-12-31'", "Datum"},
        {"a number that is no number", "UPDATE UCDENIK SET Cislo = 'abc'", "Cislo"},
        {"a fraction in an integer", "UPDATE UCDENIK SET Cislo = 2.5", "Cislo"},
        {"a flag that is no flag", "UPDATE UCDENIK SET Del = 'snad'", "Del"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = variantPath(c.name);
        ASSERT_EQ(
            arvelo::testing::writeJournalVariant(path, arvelo::testing::readableVariants()[0]),
            QString());
        const QString file = path + QStringLiteral(".DAT");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        registerHostCollation(db);
        // The host collation is registered because the table's text columns are declared with
        // HOSTCI.
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);

        // Refused when read, not when opened: the computation shows a read error's
        // own message, and an open failure only by the file's name.
        auto t = TBFTable::create();
        // Opening must still succeed; the refusal comes only when the bad value is read.
        ASSERT_EQ(t->Open(path), result::Ok) << t->LastError().toStdString();
        ASSERT_EQ(t->First(), result::Ok);
        QString message;
        try {
            t->Value(QString::fromLatin1(c.column));
            ADD_FAILURE() << "read without an error";
        } catch (const HostError& e) {
            // The message of the HostError thrown by Value must name both the column and the file.
            message = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.column))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("UCDENIK.DAT"))) << message.toStdString();
    }
}

// A table read through a key table can still be written: the key table follows
// every write and undoes with a rolled-back batch.
TEST_F(StorageVariants, WritesThroughAKeyTableKeepSeeksRight) {
    const QString path = variantPath("nocase writes");
    // Variant 2 is "NOCASE index", whose text keys are sorted by a NOCASE index rather than a
    // NOCASE column.
    ASSERT_EQ(arvelo::testing::writeJournalVariant(path, arvelo::testing::readableVariants()[2]),
              QString());
    auto t = TBFTable::create();
    ASSERT_EQ(t->Open(path), result::Ok);
    ASSERT_EQ(t->SetIndex(QStringLiteral("UcMD")), result::Ok);
    // Counts the records under a key by seeking to it and walking on while TextEquals still
    // matches.
    auto countUnder = [&](const QString& key) {
        int n = 0;
        if (t->Seek(key) == result::Found) {
            const int field = t->FieldIndex(QStringLiteral("UcMD"));
            do {
                ++n;
            } while (t->Next() == result::Ok && t->TextEquals(field, key));
        }
        return n;
    };
    // "Řez-01" and "řez-01" are stored, so there are 2 before any write.
    ASSERT_EQ(countUnder(QStringLiteral("ŘEZ-01")), 2);

    ASSERT_EQ(t->Append(), result::Ok);
    t->SetValue(QStringLiteral("Cislo"), 7);
    t->SetValue(QStringLiteral("UcMD"), QStringLiteral("řEZ-01"));
    t->SetValue(QStringLiteral("Castka"), Currency::fromUnits(5));
    // The appended key "řEZ-01" is in yet another letter case and must join the same key, making
    // 3.
    ASSERT_EQ(t->Post(), result::Ok) << t->LastError().toStdString();
    EXPECT_EQ(countUnder(QStringLiteral("řez-01")), 3);

    // Renaming a key moves the record in the walk.
    ASSERT_EQ(t->Seek(QStringLiteral("ČÁSTA")), result::Found);
    // Renaming one "částa" record moves it under "řez-01": 4 there and 1 left under "částa".
    t->SetValue(QStringLiteral("UcMD"), QStringLiteral("Řez-01"));
    ASSERT_EQ(t->Post(), result::Ok);
    EXPECT_EQ(countUnder(QStringLiteral("řez-01")), 4);
    EXPECT_EQ(countUnder(QStringLiteral("částa")), 1);

    ASSERT_EQ(t->Seek(QStringLiteral("řez-01")), result::Found);
    ASSERT_EQ(t->Delete(), result::Ok);
    EXPECT_EQ(countUnder(QStringLiteral("řez-01")), 3);

    // Inside a batch a delete takes the count to 2; RollbackUpdate brings it back to 3.
    ASSERT_EQ(t->BeginUpdate(), result::Ok);
    ASSERT_EQ(t->Seek(QStringLiteral("řez-01")), result::Found);
    ASSERT_EQ(t->Delete(), result::Ok);
    EXPECT_EQ(countUnder(QStringLiteral("řez-01")), 2);
    t->RollbackUpdate();
    EXPECT_EQ(countUnder(QStringLiteral("řez-01")), 3);
    // 6 lines plus the append minus the first delete make 6 records.
    EXPECT_EQ(t->RecordCount(), 6);
}

TEST(HostValues, DatesAsOtherToolsWriteThem) {
    struct Case {
        const char* text;
        std::optional<double> day;
    };
    const Case cases[] = {
        {"", 0.0},
        {"0", 0.0},
        {"2025-01-01", 45658.0},
        {"2025-01-01T12:00:00", 45658.5},
        {"2025-01-01 06:00", 45658.25},
        {"1.1.2025", 45658.0},
        {"45658", 45658.0},
        {"45658.0", 45658.0},
        {" 45658.75 ", 45658.75},
        {"1899-12-29T12:00:00", -1.5},
        {"2025-02-30", std::nullopt},
        {"2025-01-01T25:00", std::nullopt},
        {"1e300", std::nullopt},
        {"9999-12-31", 2958465.0},
        {"0099-12-31", std::nullopt},
        {"zítra", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDayText(QString::fromUtf8(c.text)), c.day);
    }
}

TEST(HostValues, FlagsAsText) {
    // Both -1 and 1 count as true, and letter case does not matter.
    for (const char* yes : {"1", "-1", "True", "ano", "Y", "yes"}) {
        EXPECT_EQ(parseFlagText(QString::fromLatin1(yes)), std::optional<bool>(true)) << yes;
    }
    for (const char* no : {"", "0", "false", "NE", "n", "no"}) {
        EXPECT_EQ(parseFlagText(QString::fromLatin1(no)), std::optional<bool>(false)) << no;
    }
    // Text that is neither a yes nor a no word gives no value, instead of being taken as false.
    EXPECT_EQ(parseFlagText(QStringLiteral("snad")), std::nullopt);
}

TEST(HostValues, AmountsInUnitsReadExactly) {
    struct Case {
        double units;
        std::optional<long long> raw;
    };
    // Units convert to raw ten-thousandths exactly: 0.1 becomes 1000 and 1234.57 becomes 12345700.
    // 1e15 units would be 1e19 raw, beyond the int64 maximum, so it gives no value; NaN gives no
    // value either.
    const Case cases[] = {
        {0.1, 1000},
        {1234.57, 12345700},
        {-99999.9999, -999999999},
        {922337203685.4775, 9223372036854775LL},
        {0.00005, 0}, // half to even at the fourth decimal
        {0.00015, 2},
        {1e15, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const std::optional<Currency> got = amountFromUnits(c.units);
        // Success or failure must match the case before the raw value is compared.
        ASSERT_EQ(got.has_value(), c.raw.has_value());
        if (got) {
            EXPECT_EQ(got->raw(), *c.raw);
        }
    }
}
