/*
 * Tests that every readable storage variant of the journal table dumps and re-imports the same
 * way, and that the data-root check predicts how the program will treat each table. The first test
 * writes a reference journal in the own layout and each variant beside it. It dumps each variant
 * to CSV in memory, imports that CSV into a fresh table, and compares dumps in three orders. The
 * second test builds an agenda with three year folders, corrupts one date through SQLite, and
 * reads the verdicts checkDataRoot returns per file. Each test works under its own temporary
 * directory, and year() makes the folders in it.
 */
#include "../host/storage_variants.h"
#include "arvelo-host/data_check.h"
#include "arvelo-host/table_csv.h"
#include "host/host_schema.h"
#include "scratch_dir.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace arvelo::hosttool {
namespace {

using arvelo::testing::StorageVariant;

// An empty result stands for failure, so callers assert non-empty and print error. A dump that is
// really empty would be reported as a failure too.
QByteArray dumped(const QString& table, const QString& index, QString* error) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    return dumpTable(table, index, out, error) ? out.data() : QByteArray();
}

// A misspelled name throws logic_error carrying that name, so the test stops loudly instead of
// using no variant.
const StorageVariant& variant(const char* name) {
    for (const StorageVariant& v : arvelo::testing::readableVariants()) {
        if (QLatin1String(v.name) == QLatin1String(name)) {
            return v;
        }
    }
    throw std::logic_error(name);
}

class Variants : public ::testing::Test {
protected:
    // The trailing slash lets callers append the table file name directly. mkpath also creates any
    // missing parent folders, as for "AGENDA.001/ROK.001".
    QString year(const QString& name) {
        const QString folder = dir.path() + u'/' + name + u'/';
        QDir().mkpath(folder);
        return folder;
    }
    // A new directory for each test, removed with the fixture.
    QTemporaryDir dir{arvelo::testing::scratchTemplate()};
};

// Each variant dumps as the program's own table does, and its dump imported
// into a new table reads the same again: the importer and the reader agree.
TEST_F(Variants, EachVariantsDumpImportsToWhatItReads) {
    // Every variant's dump and its imported copy must match this own-layout dump byte for byte.
    const QString reference = year(QStringLiteral("reference")) + QStringLiteral("UCDENIK");
    ASSERT_EQ(arvelo::testing::writeJournalVariant(reference, variant("own layout")), QString());
    for (const StorageVariant& v : arvelo::testing::readableVariants()) {
        SCOPED_TRACE(v.name);
        // The variant name becomes a folder name, e.g. "own layout" becomes "own_layout".
        const QString name = QString::fromLatin1(v.name).replace(u' ', u'_');
        const QString source = year(name) + QStringLiteral("UCDENIK");
        ASSERT_EQ(arvelo::testing::writeJournalVariant(source, v), QString());
        QString error;
        const QByteArray csv = dumped(source, QString(), &error);
        ASSERT_FALSE(csv.isEmpty()) << error.toStdString();
        const QString copy = year(name + QStringLiteral("_copy")) + QStringLiteral("UCDENIK");
        QBuffer in;
        in.setData(csv);
        in.open(QIODevice::ReadOnly);
        ImportResult result;
        ASSERT_TRUE(importCsv(copy, in, &result, &error)) << error.toStdString();
        // Every journal line must come through as one row; none may be dropped or doubled.
        EXPECT_EQ(result.rows, qint64(arvelo::testing::journalLines().size()));
        // The extra column is left out with a warning; the long order number is kept whole.
        EXPECT_EQ(result.warnings.join(u'\n').contains(QStringLiteral("„Obec“")), v.extraColumn);
        // The long order number is reported for every variant, whether or not it has the extra
        // column.
        EXPECT_TRUE(result.warnings.join(u'\n').contains(QStringLiteral("pole Zakazka")));
        // The empty name and the two named indexes give three dump orders, and each must agree
        // with the reference.
        for (const QString& index : {QString(), QStringLiteral("UcMD"), QStringLiteral("UcD")}) {
            SCOPED_TRACE(index.toStdString());
            const QByteArray want = dumped(reference, index, &error);
            ASSERT_FALSE(want.isEmpty()) << error.toStdString();
            EXPECT_EQ(dumped(copy, index, &error), want);
            // The copy has dropped the extra column, so it is compared for every variant. The
            // source is compared only when it has no extra column to show.
            if (!v.extraColumn) {
                EXPECT_EQ(dumped(source, index, &error), want);
            }
        }
    }
}

// The check reads a data root as the program will and says so per table.
TEST_F(Variants, TheCheckSaysInAdvanceWhatTheProgramWillDo) {
    const QString agenda = QStringLiteral("AGENDA.001/");
    QDir().mkpath(dir.path() + QStringLiteral("/AGENDA.001"));
    auto journalIn = [&](const char* folder, const StorageVariant& v) {
        const QString path = year(agenda + QString::fromLatin1(folder)) + QStringLiteral("UCDENIK");
        EXPECT_EQ(arvelo::testing::writeJournalVariant(path, v), QString());
        return path;
    };
    journalIn("ROK.001", variant("own layout"));
    journalIn("ROK.002", variant("NOCASE index"));
    // This table is later given an impossible date, so the check has a case to refuse.
    const QString broken = journalIn("ROK.003", variant("ISO text dates"));
    sqlite3* db = nullptr;
    // Opens the table's .DAT file with SQLite directly, going round the program's writer so the
    // bad value lands as stored text.
    ASSERT_EQ(sqlite3_open((broken + QStringLiteral(".DAT")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE UCDENIK SET Datum = '30.2.2025' WHERE Cislo = 5", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::vector<FileVerdict> verdicts;
    QString error;
    ASSERT_TRUE(checkDataRoot(dir.path(), &verdicts, &error)) << error.toStdString();
    // The pointers it returns point into verdicts and stay valid only until verdicts is filled
    // again at the last check.
    auto find = [&](const QString& file) -> const FileVerdict* {
        for (const FileVerdict& v : verdicts) {
            if (v.file == file) {
                return &v;
            }
        }
        return nullptr;
    };
    const FileVerdict* own = find(QStringLiteral("AGENDA.001/ROK.001/UCDENIK.DAT"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->kind, FileVerdict::Kind::Fine);
    // The own layout passes but still notes the one Zakazka text longer than its field, which is
    // read whole.
    EXPECT_EQ(own->notes.join(u'\n'),
              QStringLiteral("pole Zakazka: 1 textů delších než 10 znaků, čtou se celé"));

    const FileVerdict* nocase = find(QStringLiteral("AGENDA.001/ROK.002/UCDENIK.DAT"));
    ASSERT_NE(nocase, nullptr);
    EXPECT_EQ(nocase->kind, FileVerdict::Kind::Converted);
    EXPECT_TRUE(nocase->notes.join(u'\n').contains(
        QStringLiteral("index UcMD řadí sloupec UcMD podle NOCASE")));

    const FileVerdict* bad = find(QStringLiteral("AGENDA.001/ROK.003/UCDENIK.DAT"));
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->kind, FileVerdict::Kind::Refused);
    EXPECT_TRUE(bad->notes.join(u'\n').contains(QStringLiteral("„30.2.2025“ pole Datum")))
        << bad->notes.join(u'\n').toStdString();

    // UCOSNOVA was never written, so it is reported as missing. AGENDA.INI and PRISTUP.DAT also
    // get verdicts although no test wrote them.
    const FileVerdict* chart = find(QStringLiteral("AGENDA.001/ROK.001/UCOSNOVA.DAT"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->kind, FileVerdict::Kind::Missing);
    EXPECT_NE(find(QStringLiteral("AGENDA.001/AGENDA.INI")), nullptr);
    EXPECT_NE(find(QStringLiteral("PRISTUP.DAT")), nullptr);

    // A folder inside an agenda is not a data root, so the check fails and says why in error.
    EXPECT_FALSE(checkDataRoot(dir.path() + QStringLiteral("/AGENDA.001"), &verdicts, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("žádná agenda"))) << error.toStdString();
}

} // namespace
} // namespace arvelo::hosttool
