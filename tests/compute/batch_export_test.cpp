// The batch mode's workbook: the statement through the conversion template,
// started as the real program on a fixture agenda.

#include "agenda_fixture.h"
#include "ui/workbook_test_util.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// gtest finds this PrintTo in Qt's namespace by argument-dependent lookup, so a failed QString
// comparison prints as quoted text rather than as raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;

namespace {

// exitCode stays -1 unless the process exited normally, so a crash never reads as a success code.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

class BatchXlsx : public ::testing::Test {
protected:
    test::TestAgenda agenda;
    QTemporaryDir dir;

    // Z1 gets 1 000.00 and 250.50 on 602100, the second written as z1. The 99.99 on 521000 has no
    // order, which gives the two groups checked below.
    void SetUp() override {
        agenda.standardYears();
        agenda.codes("002", "ZAKAZKY", {{"Z1", "Stavba \"Most\""}});
        agenda.journal("002", {{1, {2019, 3, 1}, "518300", "602100", "1000.00", "ID", "Z1"},
                               {2, {2019, 3, 2}, "211000", "602100", "250.50", "ID", "z1"},
                               {3, {2019, 4, 2}, "521000", "211000", "99.99", "ID", ""}});
    }

    // Every run is grouped by orders on year 002 with no password, and the test's options come
    // last. EXPECT on the 60 s wait still returns whatever output came.
    Result run(QStringList options) {
        QProcess p;
        QStringList args{QStringLiteral("--batch")};
        args << agenda.hostArguments("002", {}) << QStringLiteral("--seskupit")
             << QStringLiteral("zakazky") << options;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "cs_CZ.UTF-8");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ARVELO_PROGRAM), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(BatchXlsx, TheStatementThroughItsTemplateHasTheJsonNumbers) {
    // The same statement as JSON is the reference for every workbook cell below.
    const Result json = run({"--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QString soubor = dir.filePath("Výsledovka.xlsx");
    const Result r = run({"--format", "xlsx", "--vystup", soubor});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    const test::TPrectenySesit s = test::CistSesit(soubor);
    // Group rows carry the groups' turnovers, the lines their amounts, as numbers.
    const QJsonArray skupiny = o.value("skupiny").toArray();
    ASSERT_EQ(skupiny.size(), 2);
    // Each group row has its lines right below it, and the next group row comes two rows after the
    // last line. For example, a first group of n lines takes row 6 and rows 7 to 6+n, so the next
    // group row is 8+n.
    int radek = 6;
    int posledniSkupina = 0;
    for (const QJsonValue& g : skupiny) {
        posledniSkupina = radek;
        const QJsonObject skupina = g.toObject();
        const QString r0 = QString::number(radek);
        EXPECT_EQ(s.text(qPrintable("B" + r0)), skupina.value("Nazev").toString());
        EXPECT_EQ(s.text(qPrintable("G" + r0)).toDouble(),
                  skupina.value("NakladyOB").toString().toDouble());
        EXPECT_EQ(s.text(qPrintable("I" + r0)).toDouble(),
                  skupina.value("HospVysl").toString().toDouble());
        for (const QJsonValue& l : skupina.value("radky").toArray()) {
            ++radek;
            const QString rr = QString::number(radek);
            const QJsonObject line = l.toObject();
            EXPECT_EQ(s.text(qPrintable("A" + rr)), line.value("Ucet").toString()) << radek;
            EXPECT_EQ(s.text(qPrintable("D" + rr)).toDouble(),
                      line.value("Obrat").toString().toDouble())
                << radek;
            EXPECT_EQ(s.typ(qPrintable("D" + rr)), QString()) << radek;
        }
        radek += 2; // the blank row closing the group
    }
    // The totals under the groups.
    const QString celkem = QString::number(radek + 4);
    EXPECT_EQ(s.vzorec(qPrintable("D" + celkem)),
              QStringLiteral("SUM(I6:I%1)").arg(posledniSkupina));

    QString chyba;
    // An empty list means the conversion could not run; the reason in chyba then skips the rest of
    // the test instead of failing it.
    const QStringList csv = test::CsvLibreOffice(soubor, &chyba);
    if (csv.isEmpty()) {
        GTEST_SKIP() << chyba.toStdString();
    }
    const auto cislo = [](QString t) { return t.remove(u',').toDouble(); };
    // In the last row, field 1 is the quoted label and field 3 the amount; the costs total is in
    // the third row from the end.
    const QString posledni = csv.value(csv.size() - 1);
    const QStringList pole = posledni.split(u';');
    ASSERT_GE(pole.size(), 4) << posledni.toStdString();
    EXPECT_EQ(pole[1], QStringLiteral("\"Hospodářský výsledek (obrat)\""));
    EXPECT_EQ(cislo(pole[3]), o.value("SoucetHospVysl").toString().toDouble());
    const QStringList naklady = csv.value(csv.size() - 3).split(u';');
    EXPECT_EQ(cislo(naklady.value(3)), o.value("SoucetNakladyOB").toString().toDouble());
}

TEST_F(BatchXlsx, AChosenTemplateAndItsFailures) {
    // A name is looked for in the forms folder.
    Result r = run({"--format", "xlsx", "--sablona", "NENI", "--vystup", dir.filePath("a.xlsx")});
    // A bare name is looked up as NAME.XL under the agenda's Nvk/Arvelo/PrintFrm folder. A missing
    // template ends with exit 1 before any output file exists.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Převodní šablona  " + agenda.root() +
                               "Nvk/Arvelo/PrintFrm/NENI.XL neexistuje. Zkontrolujte nastavení "
                               "exportu."))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("a.xlsx")));

    // A path names the file itself; the forms folder's own template by name. A
    // template of a data set the main form does not have is refused by name.
    const QString vlastni = dir.filePath("moje.XL");
    {
        // The copy is the forms folder's _SKUPTAB.XL with mtTabulkaData renamed to mtNeznama in
        // every part. Zavrit finishes the package before the program opens it.
        const ui::xlsx::TCteniBalicku puvodni(agenda.root() + "Nvk/Arvelo/PrintFrm/_SKUPTAB.XL");
        ui::xlsx::TZapisBalicku kopie(vlastni);
        for (const QString& cast : puvodni.Nazvy()) {
            kopie.Pridat(cast, puvodni.Cist(cast).replace("mtTabulkaData", "mtNeznama"));
        }
        kopie.Zavrit();
    }
    r = run({"--format", "xlsx", "--sablona", vlastni, "--vystup", dir.filePath("b.xlsx")});
    // The exit is 3 rather than 1 because the template is found and the failure comes only while
    // converting.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.err.contains("Při převodu sestavy došlo k následující chybě: \"Šablona opakuje "
                               "řádky neznámé datové sady mtNeznama."))
        << r.err.toStdString();
    r = run({"--format", "xlsx", "--sablona", "_VYSLED", "--vystup", dir.filePath("c.xlsx")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("c.xlsx")));

    // An output that cannot be written.
    r = run({"--format", "xlsx", "--vystup", dir.path()});
    // A folder given as output fails the write, again with exit 3.
    EXPECT_EQ(r.exitCode, 3);
}

} // namespace
