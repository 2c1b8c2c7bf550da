// The batch mode's comparison of one line across the groups, started as the
// real program on a fixture agenda, held against the statement's own JSON.

#include "agenda_fixture.h"
#include "host/currency.h"
#include "ui/workbook_test_util.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <random>

// Declared in the Qt namespace so that GoogleTest finds it next to QString and prints values as
// text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;

namespace {

struct Result {
    // Stays -1 when the program crashed or did not exit normally.
    int exitCode = -1;
    QString out;
    QString err;
};

class BatchComparison : public ::testing::Test {
protected:
    test::TestAgenda agenda;
    QTemporaryDir dir;

    // Random lines over five orders (and lines without one), with order keys
    // in either letter case.
    void SetUp() override {
        // The journal goes into year 002, which every run below selects.
        agenda.standardYears();
        agenda.codes("002", "ZAKAZKY",
                     {{"Z1", "Most"},
                      {"Z2", "Silnice"},
                      {"Z3", "Tunel"},
                      {"Z4", "Lávka"},
                      {"Z5", "Nádraží"}});
        // A fixed seed makes std::mt19937 give the same journal on every run.
        std::mt19937 rng(7);
        const char* const naklady[] = {"501100", "518300", "518400", "521000"};
        const char* const vynosy[] = {"602100", "604000"};
        std::vector<test::Radek> radky;
        for (int i = 1; i <= 120; ++i) {
            // z runs from 0 to 5; 0 leaves the line without an order, which is why six groups are
            // expected including "[ostatní]".
            const int z = int(rng() % 6);
            QString zakazka = z == 0 ? QString() : QStringLiteral("Z%1").arg(z);
            // About one line in four gets a lower-case key; the group count stays six, so keys
            // must be matched regardless of case.
            if (rng() % 4 == 0) {
                zakazka = zakazka.toLower();
            }
            // Cost lines debit a cost account against 211000; revenue lines credit a revenue
            // account against it.
            const bool naklad = rng() % 2 == 0;
            // Gives whole units and two-digit zero-padded hundredths: 1234 and 5 give "1234.05".
            const QString castka =
                QStringLiteral("%1.%2").arg(rng() % 5000).arg(rng() % 100, 2, 10, QChar(u'0'));
            test::Radek r;
            r.cislo = i;
            // Days up to 28 are valid in every month.
            r.datum = QDate(2019, 1 + int(rng() % 12), 1 + int(rng() % 28));
            r.md = naklad ? QString::fromLatin1(naklady[rng() % 4]) : QStringLiteral("211000");
            r.d = naklad ? QStringLiteral("211000") : QString::fromLatin1(vynosy[rng() % 2]);
            r.castka = castka;
            r.zakazka = zakazka;
            radky.push_back(r);
        }
        agenda.journal("002", radky);
    }

    Result run(QStringList options) {
        QProcess p;
        QStringList args{QStringLiteral("--batch")};
        // Every run uses batch mode on year 002, groups by orders, and appends the test's own
        // options.
        args << agenda.hostArguments("002", {}) << QStringLiteral("--seskupit")
             << QStringLiteral("zakazky") << options;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Forces the Czech locale for the program's texts.
        env.insert("LC_ALL", "cs_CZ.UTF-8");
        env.insert("LANG", "cs_CZ.UTF-8");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ARVELO_PROGRAM), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    static QJsonObject json(const Result& r) {
        QJsonParseError e;
        // On a parse error object() is empty, and the expectation prints the raw output.
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &e).object();
        EXPECT_EQ(e.error, QJsonParseError::NoError) << r.out.toStdString();
        return o;
    }
    // Group code ("[ostatní]" for none) -> amount, and the ranks in order.
    static std::map<QString, QString> castky(const QJsonObject& o, QStringList* poradi = nullptr) {
        std::map<QString, QString> out;
        int cekane = 0;
        for (const QJsonValue& v : o.value("Skupiny").toArray()) {
            const QJsonObject s = v.toObject();
            out[s.value("Zkratka").toString()] = s.value("Castka").toString();
            // Poradi must run 1, 2, 3 and so on in array order.
            EXPECT_EQ(s.value("Poradi").toInt(), ++cekane);
            if (poradi) {
                *poradi << s.value("Castka").toString();
            }
        }
        return out;
    }
};

} // namespace

TEST_F(BatchComparison, SectionTotalsAndTheResultEqualTheStatementsGroupFigures) {
    const Result statement = run({"--format", "json"});
    ASSERT_EQ(statement.exitCode, 0) << statement.err.toStdString();
    std::map<QString, QString> naklady, vysledky;
    for (const QJsonValue& v : json(statement).value("skupiny").toArray()) {
        const QJsonObject g = v.toObject();
        // The group with no order has an empty code; it is keyed as "[ostatní]", the name the
        // comparison output uses.
        const QString kod = g.value("Zkratka").toString().isEmpty() ? QStringLiteral("[ostatní]")
                                                                    : g.value("Zkratka").toString();
        if (g.value("NakladyOB").toString() != "0.0000" || !g.value("radky").toArray().isEmpty()) {
            // A group without cost lines has no "Náklady celkem" to compare.
            bool maNaklady = false;
            for (const QJsonValue& l : g.value("radky").toArray()) {
                maNaklady = maNaklady || l.toObject().value("TypUctu").toInt() == 1;
            }
            if (maNaklady) {
                naklady[kod] = g.value("NakladyOB").toString();
            }
        }
        vysledky[kod] = g.value("HospVysl").toString();
    }
    // Five orders plus the group with none.
    ASSERT_EQ(vysledky.size(), 6u);

    // The named line xxxxxx needs --typ; naklady selects total costs.
    const Result c = run({"--porovnani", "xxxxxx", "--typ", "naklady", "--format", "json"});
    ASSERT_EQ(c.exitCode, 0) << c.err.toStdString();
    QStringList poradi;
    const QJsonObject o = json(c);
    // The comparison lists exactly the groups that have cost lines, with the statement's amounts.
    EXPECT_EQ(castky(o, &poradi), naklady);
    EXPECT_EQ(o.value("PorovnaniText").toString(), "Porovnání (Náklady celkem)");
    // Ranked from the highest.
    for (int i = 1; i < poradi.size(); ++i) {
        EXPECT_GE(poradi[i - 1].toDouble(), poradi[i].toDouble());
    }
    EXPECT_EQ(o.value("Nejvyssi").toObject().value("Castka").toString(), poradi.first());
    EXPECT_EQ(o.value("Nejnizsi").toObject().value("Castka").toString(), poradi.last());

    const Result v = run({"--porovnani", "vysledek", "--format", "json"});
    ASSERT_EQ(v.exitCode, 0) << v.err.toStdString();
    const QJsonObject ov = json(v);
    EXPECT_EQ(castky(ov), vysledky);
    EXPECT_EQ(ov.value("PorovnaniText").toString(), "Porovnání");
    // The average: the exact sum over the groups divided by their number, four decimals.
    Currency soucet;
    for (const auto& [k, a] : vysledky) {
        soucet += *Currency::parse(a);
    }
    EXPECT_EQ(ov.value("Soucet").toString(), soucet.toPlainString());
    EXPECT_EQ(ov.value("Prumer").toString(), soucet.mulDiv(1, 6).toPlainString());
}

TEST_F(BatchComparison, AnAccountAsCsvAndTextAndTheLinesThatCannotBeCompared) {
    const Result csv = run({"--porovnani", "518300", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // A header line, ranked rows from 1, then Soucet and Prumer as the last two lines.
    const QStringList radky = csv.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(radky.size(), 4);
    EXPECT_EQ(radky.first(), "Poradi;Zkratka;Nazev;Castka");
    EXPECT_TRUE(radky[1].startsWith("1;"));
    EXPECT_TRUE(radky.last().startsWith("Prumer;;;"));
    EXPECT_TRUE(radky[radky.size() - 2].startsWith("Soucet;;;"));

    // An account pattern; the text output names it in its headings.
    const Result text = run({"--porovnani", "518xxx", "--format", "text"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith("Porovnání\n")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("Celkový součet:"));
    EXPECT_TRUE(text.out.contains("Průměrná částka ze všech zobrazených zakázek: "));
    EXPECT_TRUE(text.out.contains("Zakázka s nejvyšším obratem 518xxx: "));
    EXPECT_TRUE(text.out.contains("Obrat 518xxx"));
    EXPECT_TRUE(text.out.contains("Tabulka zobrazuje obraty výše uvedeného účtu podle zakázek."));

    // xxxxxx without --typ exits with 1 and asks for the option.
    const Result bezTypu = run({"--porovnani", "xxxxxx"});
    EXPECT_EQ(bezTypu.exitCode, 1);
    EXPECT_TRUE(bezTypu.err.contains("zadejte --typ")) << bezTypu.err.toStdString();
    // A line that is not in the statement exits with 1.
    const Result chybi = run({"--porovnani", "999999"});
    EXPECT_EQ(chybi.exitCode, 1);
    EXPECT_TRUE(chybi.err.contains("Řádek 999999 v sestavě není.")) << chybi.err.toStdString();
    // --porovnani and --pohyby together are a usage error, exit code 2.
    const Result obe = run({"--porovnani", "518300", "--pohyby", "518300"});
    EXPECT_EQ(obe.exitCode, 2);
}

TEST_F(BatchComparison, PdfAndXlsxThroughTheJobsTemplates) {
    // The JSON run gives the rank order the workbook rows are checked against.
    const QJsonObject o = json(run({"--porovnani", "vysledek", "--format", "json"}));
    const QString pdf = dir.filePath("porovnani.pdf");
    const Result r = run({"--porovnani", "vysledek", "--format", "pdf", "--vystup", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_GT(QFile(pdf).size(), 1000);
    // The PDF text is checked only where pdftotext is installed.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (!pdftotext.isEmpty()) {
        QProcess p;
        p.start(pdftotext, {"-layout", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(60000));
        QString t = QString::fromUtf8(p.readAllStandardOutput());
        // Non-breaking spaces become plain spaces so that the searched texts match.
        t.replace(QChar(0xa0), u' ');
        for (const char* s : {"Porovnání", "Celkový součet:", "[ostatní]", "Nádraží"}) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        }
    }

    const QString xlsx = dir.filePath("porovnani.xlsx");
    const Result x = run({"--porovnani", "vysledek", "--format", "xlsx", "--vystup", xlsx});
    ASSERT_EQ(x.exitCode, 0) << x.err.toStdString();
    const test::TPrectenySesit s = test::CistSesit(xlsx);
    // The rows in rank order, amounts as numbers.
    const QJsonArray skupiny = o.value("Skupiny").toArray();
    ASSERT_EQ(skupiny.size(), 6);
    int nalezeno = 0;
    // Walks column A of rows 1 to 39 and matches the codes in rank order, skipping heading rows;
    // column C must hold each amount as a number.
    for (int radek = 1; radek < 40; ++radek) {
        const QString a = s.text(qPrintable("A" + QString::number(radek)));
        if (a == skupiny[nalezeno].toObject().value("Zkratka").toString()) {
            EXPECT_EQ(s.text(qPrintable("C" + QString::number(radek))).toDouble(),
                      skupiny[nalezeno].toObject().value("Castka").toString().toDouble());
            if (++nalezeno == skupiny.size()) {
                break;
            }
        }
    }
    EXPECT_EQ(nalezeno, skupiny.size());
}

TEST(BatchComparisonHelp, TheHelpNamesTheOption) {
    QProcess p;
    // The help text must name the option with its RADEK argument, and mention _POROV.
    p.start(QStringLiteral(ARVELO_PROGRAM), {"--help"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("--porovnani RADEK")) << text.toStdString();
    EXPECT_TRUE(text.contains("_POROV"));
}
