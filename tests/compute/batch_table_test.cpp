// The batch mode's group table (--tabulka), run as the real program on a
// fixture agenda.

#include "agenda_fixture.h"
#include "ui/workbook_test_util.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lets gtest print QString values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;

namespace {

// exitCode is -1 unless the process exited normally.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

class BatchTabulka : public ::testing::Test {
protected:
    test::TestAgenda agenda;
    QTemporaryDir dir;

    // Traced totals: costs are Z1 1 000, Z2 2 000, A3 500.25 and 400 without order; revenues are
    // Z1 1 500, Z2 1 200 (written z2) and A3 2 500. That gives 3 900.25, 5 200.00 and 1 299.75.
    // ProcentZisk is result over costs times 100, e.g. A3 1 999.75 / 500.25 × 100 = 399.7501.
    void SetUp() override {
        agenda.standardYears();
        agenda.codes("002", "ZAKAZKY", {{"Z1", "Alfa"}, {"Z2", "Čedič"}, {"A3", "Dub"}});
        agenda.journal("002", {{1, {2019, 1, 10}, "518300", "211000", "1000", "ID", "Z1"},
                               {2, {2019, 1, 11}, "211000", "602100", "1500", "ID", "Z1"},
                               {3, {2019, 2, 10}, "518300", "211000", "2000", "ID", "Z2"},
                               {4, {2019, 2, 11}, "211000", "602100", "1200", "ID", "z2"},
                               {5, {2019, 3, 10}, "521000", "211000", "500.25", "ID", "A3"},
                               {6, {2019, 3, 11}, "211000", "604000", "2500", "ID", "A3"},
                               {7, {2019, 4, 10}, "518300", "211000", "400", "ID", ""}});
    }

    // Adds no grouping of its own, so every test passes --seskupit itself when it wants the order
    // groups.
    Result run(QStringList options) {
        QProcess p;
        QStringList args{QStringLiteral("--batch")};
        args << agenda.hostArguments("002", {}) << options;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "cs_CZ.UTF-8");
        env.insert("LANG", "cs_CZ.UTF-8");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ARVELO_PROGRAM), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Returns the Zkratka of each group in the order the output lists them.
    static QStringList zkratky(const QJsonObject& o) {
        QStringList out;
        for (const QJsonValue& g : o.value("skupiny").toArray()) {
            out << g.toObject().value("Zkratka").toString();
        }
        return out;
    }
};

TEST_F(BatchTabulka, JsonRowsAndTotalsEqualTheStatement) {
    const Result vysledovka = run({"--seskupit", "zakazky", "--format", "json"});
    ASSERT_EQ(vysledovka.exitCode, 0) << vysledovka.err.toStdString();
    const QJsonObject v = QJsonDocument::fromJson(vysledovka.out.toUtf8()).object();
    const Result r = run({"--seskupit", "zakazky", "--tabulka", "--format", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject t = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    // The table's footer totals must be the very same strings as the statement's.
    for (const char* soucet : {"SoucetNakladyOB", "SoucetVynosyOB", "SoucetHospVysl"}) {
        EXPECT_EQ(t.value(soucet).toString(), v.value(soucet).toString()) << soucet;
    }
    EXPECT_EQ(t.value("SoucetNakladyOB").toString(), "3900.2500");
    EXPECT_EQ(t.value("ObdobiText").toString(), v.value("ObdobiText").toString());
    EXPECT_EQ(t.value("Trideni").toInt(), 0);
    // The default order, Trideni 0, puts the group without order first as [ostatní], followed by
    // A3, Z1 and Z2.
    EXPECT_EQ(zkratky(t), (QStringList{"[ostatní]", "A3", "Z1", "Z2"}));
    // Each row is its group of the statement; the rows add up to the footer.
    const QJsonArray radky = t.value("skupiny").toArray();
    const QJsonArray skupiny = v.value("skupiny").toArray();
    // Row i of the table is compared with group i of the statement, so the default order must
    // equal the statement's group order.
    ASSERT_EQ(radky.size(), skupiny.size());
    long long naklady = 0, vynosy = 0, hv = 0;
    // Sums raw Currency values in long long, so the footer is compared exactly rather than through
    // doubles.
    const auto desetitisiciny = [](const QJsonValue& x) {
        return Currency::parse(x.toString())->raw();
    };
    for (int i = 0; i < radky.size(); ++i) {
        const QJsonObject a = radky[i].toObject();
        const QJsonObject b = skupiny[i].toObject();
        // QJsonObject returns its keys sorted. A table row has exactly these six, none of the
        // radky or ID that statement groups carry.
        EXPECT_EQ(a.keys(), (QStringList{"HospVysl", "NakladyOB", "Nazev", "ProcentZisk",
                                         "VynosyOB", "Zkratka"}));
        for (const char* pole : {"Nazev", "NakladyOB", "VynosyOB", "HospVysl", "ProcentZisk"}) {
            EXPECT_EQ(a.value(pole), b.value(pole)) << pole << i;
        }
        naklady += desetitisiciny(a.value("NakladyOB"));
        vynosy += desetitisiciny(a.value("VynosyOB"));
        hv += desetitisiciny(a.value("HospVysl"));
    }
    EXPECT_EQ(naklady, desetitisiciny(t.value("SoucetNakladyOB")));
    EXPECT_EQ(vynosy, desetitisiciny(t.value("SoucetVynosyOB")));
    EXPECT_EQ(hv, desetitisiciny(t.value("SoucetHospVysl")));
}

TEST_F(BatchTabulka, SortedCsvAndText) {
    // --tridit 3 sorts by NakladyOB, largest first: 2 000, 1 000, 500.25, 400. Amounts have four
    // decimals and a point.
    const Result csv =
        run({"--seskupit", "zakazky", "--tabulka", "--tridit", "3", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.out.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"Zkratka;Nazev;NakladyOB;VynosyOB;HospVysl;ProcentZisk",
                           "Z2;Čedič;2000.0000;1200.0000;-800.0000;-40.0000",
                           "Z1;Alfa;1000.0000;1500.0000;500.0000;50.0000",
                           "A3;Dub;500.2500;2500.0000;1999.7500;399.7501",
                           "[ostatní];[záznamy bez zakázky];400.0000;0.0000;-400.0000;-100.0000"}));

    // Without --format the table is text. --tridit 1 names Zkratka in the heading, and the rows
    // run from Z2 down to [ostatní].
    const Result text = run({"--seskupit", "zakazky", "--tridit", "1", "--tabulka"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const QStringList radky = text.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(radky.value(0).startsWith("Tabulka skupin")) << radky.value(0).toStdString();
    EXPECT_EQ(radky.value(1), "Období: od 01.01.2019 do 31.12.2019");
    EXPECT_EQ(radky.value(3), "Třídit dle sloupce: Zkratka");
    EXPECT_TRUE(radky.value(5).startsWith("Z2           Čedič")) << radky.value(5).toStdString();
    EXPECT_TRUE(radky.value(8).startsWith("[ostatní]")) << radky.value(8).toStdString();
    // simplified() collapses the column padding to single spaces, so only the three totals and
    // their order are checked.
    EXPECT_EQ(radky.value(9).simplified(), "Celkové součty: 3 900,25 5 200,00 1 299,75");
}

TEST_F(BatchTabulka, OptionErrors) {
    struct Case {
        const char* name;
        QStringList options;
        const char* message;
    };
    // Each case is a command-line error with exit 2: --tridit accepts only 0 to 6, needs
    // --tabulka, and --tabulka excludes --pohyby.
    const Case cases[] = {
        {"sort out of range", {"--tabulka", "--tridit", "7"}, "Neznámé třídění tabulky: 7"},
        {"sort not a number",
         {"--tabulka", "--tridit", "Zkratka"},
         "Neznámé třídění tabulky: Zkratka"},
        {"sort without the table", {"--tridit", "2"}, "Volba --tridit patří k volbě --tabulka."},
        {"with the movements",
         {"--tabulka", "--pohyby", "518300"},
         "Volby --tabulka a --pohyby nelze použít zároveň."},
    };
    for (const Case& c : cases) {
        const Result r = run(c.options);
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << c.name << r.err.toStdString();
    }
    // Only the listing is checked here, not help's exit code.
    const Result help = run({"--help"});
    EXPECT_TRUE(help.out.contains("--tabulka")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--tridit 0-6"));
}

TEST_F(BatchTabulka, PdfThroughTheGroupTableTemplate) {
    const QString pdf = dir.filePath("tabulka.pdf");
    // --tridit 4 sorts by VynosyOB.
    const Result r = run({"--seskupit", "zakazky", "--tabulka", "--tridit", "4", "--format", "pdf",
                          "--vystup", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The PDF header is checked before pdftotext is looked for, so this part runs even where the
    // tool is missing.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    QString t = QString::fromUtf8(p.readAllStandardOutput());
    t.replace(QChar(0xa0), u' ');
    for (const char* o : {"Tabulka skupin", "Čedič", "[záznamy bez zakázky]", "Celkový součet:",
                          "3 900,25", "5 200,00", "1 299,75", "od 01.01.2019 do 31.12.2019"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(o))) << o << "\n" << t.toStdString();
    }
    // Sorted by revenues: A3 (2 500) before Z1 (1 500) before Z2 (1 200).
    EXPECT_LT(t.indexOf("Dub"), t.indexOf("Alfa"));
    EXPECT_LT(t.indexOf("Alfa"), t.indexOf("Čedič"));
}

TEST_F(BatchTabulka, XlsxThroughTheGroupTableTemplate) {
    const QString soubor = dir.filePath("Tabulka.xlsx");
    const Result r =
        run({"--seskupit", "zakazky", "--tabulka", "--format", "xlsx", "--vystup", soubor});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Rows 6 to 9 hold the four groups in default order ([ostatní], A3, Z1, Z2), with columns A to
    // F running from Zkratka to ProcentZisk. The footer row 11 leaves row 10 empty and sums C6:C9.
    const test::TPrectenySesit s = test::CistSesit(soubor);
    EXPECT_EQ(s.text("A6"), "[ostatní]");
    EXPECT_EQ(s.text("B7"), "Dub");
    EXPECT_EQ(s.text("C7").toDouble(), 500.25);
    EXPECT_EQ(s.text("A9"), "Z2");
    EXPECT_EQ(s.text("E9").toDouble(), -800.0);
    EXPECT_EQ(s.text("F8").toDouble(), 50.0);
    EXPECT_EQ(s.vzorec("C11"), "SUM(C6:C9)");
    EXPECT_EQ(s.text("A11"), "Celkové součty:");
}

} // namespace
