/*
 * Runs the built program in batch mode against a fixture agenda and checks the statement's JSON,
 * CSV and text output, its options and exit codes, where it writes, how it cleans host texts,
 * which host and extended rights it honours, the movements behind one line, and byte-identical
 * output against stored files. Batch::run starts a new process per call with the Czech locale. It
 * passes year 002's host arguments, with an optional password, before the test's options, and
 * returns the exit code and both streams once the process ends. The exit codes seen are 0 for
 * success, 2 for command-line errors, 1 for failures the run finds, and 3 for output that cannot
 * be written. BatchGolden swaps in a large seeded journal.
 */
#include "agenda_fixture.h"
#include "rights/rights_file.h"
#include "rights/rights_list.h"
#include "rights/scramble.h"
#include "support/full_disk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <thread>

using namespace arvelo;

namespace {

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

class Batch : public ::testing::Test {
protected:
    test::TestAgenda agenda;

    // The 2018 line of year 001 stays out of 2019. The XP line of 1 January shows as Z1's opening
    // 10.00. The ID lines give Z1 costs of 1 000.00 and revenue of 1 000.00 + 250.50 (z1 matches
    // Z1), and give the group without order a cost of 99.99. The 0.01 XZ line and the undated 5.00
    // line stay out of the totals checked below.
    void SetUp() override {
        agenda.standardYears();
        agenda.codes("002", "ZAKAZKY", {{"Z1", "Stavba \"Most\""}});
        agenda.journal("001", {{1, {2018, 5, 1}, "518300", "211000", "1000.00", "ID", "Z1"}});
        agenda.journal("002", {{1, {2019, 1, 1}, "518300", "701000", "10.00", "XP", "Z1"},
                               {2, {2019, 3, 1}, "518300", "602100", "1000.00", "ID", "Z1"},
                               {3, {2019, 3, 2}, "211000", "602100", "250.50", "ID", "z1"},
                               {4, {2019, 4, 2}, "521000", "211000", "99.99", "ID", ""},
                               {5, {2019, 4, 3}, "211000", "604000", "0.01", "XZ", ""},
                               {6, QDate(), "521000", "211000", "5.00", "ID", ""}});
    }

    // The password goes into the host arguments; the empty default runs as the host's default
    // user.
    Result run(QStringList options, const QString& password = {}) {
        QProcess p;
        QStringList args{QStringLiteral("--batch")};
        args << agenda.hostArguments("002", password) << options;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "cs_CZ.UTF-8");
        env.insert("LANG", "cs_CZ.UTF-8");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ARVELO_PROGRAM), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(Batch, JsonHasEveryGroupFieldAndTheDetailedLinesWithExactAmounts) {
    const Result r = run({"--seskupit", "zakazky", "--format", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The data problem of the run goes to the error output.
    EXPECT_TRUE(r.err.contains("Řádek v účetním deníku číslo 6 v roce 2019 nemá vyplněný datum."))
        << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(o.value("ObdobiText").toString(), "od 01.01.2019 do 31.12.2019");
    // Totals: costs are 1 000.00 + 99.99 = 1 099.99, revenue 1 250.50, and result 150.51, each a
    // string with four decimals.
    EXPECT_EQ(o.value("SoucetNakladyOB").toString(), "1099.9900");
    EXPECT_EQ(o.value("SoucetVynosyOB").toString(), "1250.5000");
    EXPECT_EQ(o.value("SoucetHospVysl").toString(), "150.5100");
    const QJsonArray skupiny = o.value("skupiny").toArray();
    ASSERT_EQ(skupiny.size(), 2);
    const QJsonObject bez = skupiny[0].toObject();
    // The group without order comes first with an empty Zkratka. Its result of −99.99 over costs
    // of 99.99 gives −100.
    EXPECT_EQ(bez.value("Zkratka").toString(), "");
    EXPECT_EQ(bez.value("Nazev").toString(), "[záznamy bez zakázky]");
    EXPECT_EQ(bez.value("HospVysl").toString(), "-99.9900");
    EXPECT_EQ(bez.value("ProcentZisk").toString(), "-100.0000");
    const QJsonObject z1 = skupiny[1].toObject();
    // A grouped group has 14 keys, with PS and KS beside OB. Traced: KS 1 010 = PS 10 + OB 1 000,
    // HospVyslPS is −10 from the opening cost alone, and ProcentZisk is 250.50 / 1 000 × 100 =
    // 25.05.
    EXPECT_EQ(z1.keys().size(), 14);
    EXPECT_EQ(z1.value("Zkratka").toString(), "Z1");
    EXPECT_EQ(z1.value("Nazev").toString(), "Stavba \"Most\"");
    EXPECT_EQ(z1.value("NakladyPS").toString(), "10.0000");
    EXPECT_EQ(z1.value("NakladyOB").toString(), "1000.0000");
    EXPECT_EQ(z1.value("NakladyKS").toString(), "1010.0000");
    EXPECT_EQ(z1.value("VynosyOB").toString(), "1250.5000");
    EXPECT_EQ(z1.value("HospVyslPS").toString(), "-10.0000");
    EXPECT_EQ(z1.value("HospVysl").toString(), "250.5000");
    EXPECT_EQ(z1.value("ProcentZisk").toString(), "25.0500");
    EXPECT_TRUE(z1.value("ID").isDouble());
    const QJsonArray radky = z1.value("radky").toArray();
    ASSERT_EQ(radky.size(), 14); // detailed: every line
    const QJsonObject ucet = radky[1].toObject();
    EXPECT_EQ(ucet.value("Ucet").toString(), "518300");
    EXPECT_EQ(ucet.value("Nazev").toString(), "Nájemné");
    EXPECT_EQ(ucet.value("PS").toString(), "10.0000");
    EXPECT_EQ(ucet.value("Obrat").toString(), "1000.0000");
    EXPECT_EQ(ucet.value("KS").toString(), "1010.0000");
    EXPECT_EQ(ucet.value("Typ").toInt(), 1);
    EXPECT_EQ(ucet.value("TypUctu").toInt(), 1);
    // Headings carry no amounts.
    for (const int nadpis : {0, 6, 12}) {
        // Heading rows 0, 6 and 12 have Typ 3 and hold JSON null, not zero, in every amount field.
        const QJsonObject r = radky[nadpis].toObject();
        EXPECT_EQ(r.value("Typ").toInt(), 3);
        for (const char* pole : {"PS", "Obrat", "KS"}) {
            EXPECT_TRUE(r.value(QLatin1String(pole)).isNull()) << nadpis << pole;
        }
    }
    // The last line, named >>>, carries the group's result in Obrat.
    const QJsonObject vysledek = radky[13].toObject();
    EXPECT_EQ(vysledek.value("Nazev").toString(), ">>>");
    EXPECT_EQ(vysledek.value("Obrat").toString(), "250.5000");
}

TEST_F(Batch, CsvAndTextWithTheWizardsOptions) {
    // The two dates use the ISO and dotted forms, both accepted. --ucty "518300;" keeps that one
    // account, so the result row is the negated cost: −10, −1 000 and −1 010.
    const Result csv = run({"--od", "2019-03-01", "--do", "31.03.2019", "--ucty", "518300;",
                            "--vcetne-prevodu", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 8);
    EXPECT_EQ(lines[0], "Zkratka;NazevSkupiny;Poradi;Typ;TypUctu;Ucet;Nazev;PS;Obrat;KS");
    EXPECT_EQ(lines[1], ";;1;3;1;;Náklady;;;");
    EXPECT_EQ(lines[2], ";;2;1;1;518300;Nájemné;10.0000;1000.0000;1010.0000");
    EXPECT_EQ(lines[8], ";;8;5;3;;>>>;-10.0000;-1000.0000;-1010.0000");

    QTemporaryDir dir;
    const QString file = dir.path() + "/vysledovka.txt";
    // Without --format the output is text, and without dates its period is the whole of 2019.
    const Result text = run({"--vystup", file});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(written.contains("Období: od 01.01.2019 do 31.12.2019")) << written.toStdString();
    EXPECT_TRUE(written.contains("Součet za celou sestavu"));
    EXPECT_TRUE(written.contains("Náklady celkem")) << written.toStdString();
    EXPECT_TRUE(written.contains("1 250,50")) << written.toStdString();
}

TEST_F(Batch, ExitStatusOfFailures) {
    struct Case {
        const char* name;
        QStringList options;
        int exitCode;
        const char* message;
    } cases[] = {
        {"unknown option", {"--nic"}, 2, "Neznámá volba: --nic"},
        {"single-dash option", {"-format", "json"}, 2, "Neznámá volba: -format"},
        {"usage with the error", {"-h"}, 2, "arvelo --batch PARAMETRY-MONEY [VOLBY]"},
        {"output is a folder", {"--vystup", "/tmp"}, 3, "je adresář"},
        {"output device full", {"--vystup", "/dev/full"}, 3, "Výstup nelze zapsat: /dev/full"},
        {"option without value", {"--format"}, 2, "Volba --format vyžaduje hodnotu."},
        {"unknown kind", {"--seskupit", "tydny"}, 2, "Neznámý druh seskupení: tydny"},
        {"bad date",
         {"--od", "32.13.2019", "--do", "2019-12-31"},
         2,
         "Datum OD nebyl zadán nebo má chybný formát."},
        {"date to missing",
         {"--od", "2019-01-01"},
         2,
         "Datum DO nebyl zadán nebo má chybný formát."},
        {"dates reversed",
         {"--od", "2019-02-01", "--do", "2019-01-01"},
         2,
         "Datum DO nesmí být nižší než datum OD."},
        {"both tax switches off",
         {"--bez-ovlivnujicich", "--bez-neovlivnujicich"},
         2,
         "musí zůstat aktivní"},
        {"output not writable",
         {"--vystup", "/nonexistent-folder/x.json"},
         3,
         "Výstup nelze zapsat"},
    };
    // -h is not an option, so it gets the usage text with exit 2. /dev/full accepts the open but
    // fails the write, and that also exits 3.
    for (const Case& c : cases) {
        const Result r = run(c.options);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << r.err.toStdString();
    }

    // A start-up failure: the parameters are missing.
    QProcess p;
    // Without host parameters the program fails before reading any agenda. It exits 1, prints the
    // expected parameter form on stderr, and writes nothing to stdout.
    p.start(QStringLiteral(ARVELO_PROGRAM), {"--batch", "--format", "json"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("?MAIN=<Main>?MAIN"));
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());

    // A run failure: the journal is missing.
    QFile::remove(agenda.yearFolder("002") + "UCDENIK.DAT");
    // With UCDENIK.DAT deleted from year 002, opening the database fails with exit 1.
    const Result r = run({});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Nastala chyba při otevírání databáze")) << r.err.toStdString();
}

// Output onto what is not a regular file is written into it, never replacing it.
TEST_F(Batch, OutputToAFifoAStandardOutputAndAFullDisk) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("roura");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // With no reader, a FIFO's open for writing blocks, so the reader thread must be waiting
    // before the program starts. The join then waits until the reader has seen end of file.
    std::thread reader([&] {
        QFile f(fifo);
        if (f.open(QIODevice::ReadOnly)) {
            received = f.readAll();
        }
    });
    const Result r = run({"--format", "csv", "--vystup", fifo});
    reader.join();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(received.startsWith("Zkratka;NazevSkupiny;")) << received.constData();
    // The path is still a FIFO afterwards, not a regular file put in its place.
    EXPECT_FALSE(QFileInfo(fifo).isFile());

    const Result dash = run({"--format", "csv", "--vystup", "-"});
    EXPECT_EQ(dash.exitCode, 0) << dash.err.toStdString();
    EXPECT_TRUE(dash.out.startsWith("Zkratka;NazevSkupiny;"));

    // Needs a small mounted file system; fs.why() gives the reason when it is not there.
    test::SmallFileSystem fs;
    if (!fs.mounted()) {
        GTEST_SKIP() << fs.why().toStdString();
    }
    const QString file = fs.file("vysledovka.json");
    const Result first = run({"--format", "json", "--vystup", file});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QByteArray before = test::fileBytes(file);
    ASSERT_TRUE(fs.fill());
    // With the disk filled, this run fails with exit 3. The earlier bytes of the file stay, and no
    // other entry is left in the folder.
    const Result full = run({"--format", "json", "--seskupit", "zakazky", "--vystup", file});
    EXPECT_EQ(full.exitCode, 3);
    EXPECT_TRUE(full.err.contains("Výstup nelze zapsat: " + file)) << full.err.toStdString();
    EXPECT_EQ(test::fileBytes(file), before);
    EXPECT_EQ(fs.entries(), QStringList{"vysledovka.json"});
}

// Host texts reach text and CSV output without control characters; JSON escapes them.
TEST_F(Batch, ControlCharactersOfHostTextsAreReplaced) {
    // The company name in AGENDA.INI carries ESC and BEL, and Z2's name carries \x01, a tab and
    // U+202E. A new journal line puts Z2 into the grouped output.
    QFile ini(agenda.agenda() + "AGENDA.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Údaje o firmě]\r\nNázev-obchodní=Firma\x1b[2J\x07 s.r.o.\r\nIČO=12345678\r\n");
    ini.close();
    agenda.codes("002", "ZAKAZKY", {{"Z2", QString::fromUtf8("Řádek\x01\tdva\u202e")}});
    agenda.journal("002", {{7, {2019, 5, 1}, "518300", "211000", "1.00", "ID", "Z2"}});
    // Rejects every control character except the newline, and also U+202E, which Unicode files as
    // a format character rather than a control.
    const auto bezRidicich = [](const QString& text) {
        for (const QChar c : text) {
            if (c != u'\n' && (c.category() == QChar::Other_Control || c.unicode() == 0x202E)) {
                return false;
            }
        }
        return true;
    };
    for (const char* format : {"text", "csv"}) {
        const Result r = run({"--format", format, "--seskupit", "zakazky"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(bezRidicich(r.out)) << format << ": " << r.out.toStdString();
        // Traced: \x01 becomes U+FFFD, the tab becomes a space, and U+202E becomes U+FFFD.
        EXPECT_TRUE(r.out.contains(QString::fromUtf8("Řádek\uFFFD dva\uFFFD")))
            << format << ": " << r.out.toStdString();
    }
    const Result text = run({"--format", "text"});
    // The ESC and BEL of the company name each become U+FFFD in the text heading.
    EXPECT_TRUE(
        text.out.startsWith(QString::fromUtf8("Výsledovka - Firma\uFFFD[2J\uFFFD s.r.o.\n")))
        << text.out.toStdString();
    const Result json = run({"--format", "json", "--seskupit", "zakazky"});
    ASSERT_EQ(json.exitCode, 0);
    EXPECT_TRUE(json.out.contains("\\u0001\\t")) << json.out.toStdString();
}

TEST_F(Batch, HonoursTheHostRightsAndTheFixedFiltersOfExtendedRights) {
    // IDs 2 and 3 reappear below as the users of the rights file.
    agenda.hostUser(2, QStringLiteral("Petr Novák"), QStringLiteral("novak"), false);
    agenda.hostUser(3, QStringLiteral("Jana Dvořáková"), QStringLiteral("jana"), true);

    // Without the module's right the user is refused as in the wizard.
    const Result refused = run({"--format", "json"}, QStringLiteral("novak"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("nemáte dostatečná oprávnění")) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.isEmpty());

    // A password that matches nobody is refused too.
    EXPECT_EQ(run({"--format", "json"}, QStringLiteral("nikdo")).exitCode, 1);

    // Jana's orders filter is fixed to the empty list with negation: only lines
    // with an order count, whatever the command line asks for.
    rights::TObsahPrav prava;
    prava.RozsirenaPrava = true;
    rights::TUzivatelPrav jana;
    jana.ID = 3;
    jana.Jmeno = QStringLiteral("Jana Dvořáková");
    jana.Omezeni.Zak = {true, true, QString(), true};
    prava.Uzivatele.push_back(jana);
    // UlozSoubor returning 0 counts as written; the file goes into the agenda folder as
    // ORBPRA.TLD.
    ASSERT_EQ(rights::UlozSoubor(rights::SestavitRadky(prava), agenda.agenda() + "ORBPRA.TLD",
                                 nullptr, rights::KlicPrav()),
              0);
    const Result fixed = run({"--zakazky", "Z9;", "--format", "json"}, QStringLiteral("jana"));
    ASSERT_EQ(fixed.exitCode, 0) << fixed.err.toStdString();
    const QJsonObject omezena = QJsonDocument::fromJson(fixed.out.toUtf8()).object();
    // Lines with an order: 518300 1 000.00 (cost) and 602100 1 000.00 + 250.50 (revenue).
    EXPECT_EQ(omezena.value("SoucetNakladyOB").toString(), "1000.0000");
    EXPECT_EQ(omezena.value("SoucetVynosyOB").toString(), "1250.5000");

    // With extended rights the list alone decides: the unlisted administrator
    // is refused despite his host right, a listed user without it may run.
    EXPECT_EQ(run({"--format", "json"}).exitCode, 1);
    // Petr's entry sets no Omezeni here, so his own --zakazky Z9; applies and no line matches it.
    rights::TUzivatelPrav petr;
    petr.ID = 2;
    petr.Jmeno = QStringLiteral("Petr Novák");
    prava.Uzivatele.push_back(petr);
    ASSERT_EQ(rights::UlozSoubor(rights::SestavitRadky(prava), agenda.agenda() + "ORBPRA.TLD",
                                 nullptr, rights::KlicPrav()),
              0);
    const Result volny = run({"--zakazky", "Z9;", "--format", "json"}, QStringLiteral("novak"));
    ASSERT_EQ(volny.exitCode, 0) << volny.err.toStdString();
    const QJsonObject volna = QJsonDocument::fromJson(volny.out.toUtf8()).object();
    EXPECT_EQ(volna.value("SoucetNakladyOB").toString(), "0.0000"); // no line has order Z9
}

// --help exits 0 and lists every option on stdout without any agenda parameters.
TEST(BatchHelp, DescribesTheOptions) {
    QProcess p;
    p.start(QStringLiteral(ARVELO_PROGRAM), {"--help"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* option :
         {"--batch", "--od", "--do", "--seskupit", "--cinnosti-neg", "--strediska", "--zakazky",
          "--ucty", "--bez-ovlivnujicich", "--bez-neovlivnujicich", "--vcetne-prevodu", "--format",
          "--vystup", "firmy-cislo"}) {
        EXPECT_TRUE(text.contains(QLatin1String(option))) << option;
    }
}

} // namespace

namespace {

TEST_F(Batch, MovementsOfALineAddUpToItsTurnover) {
    agenda.addresses({});
    Result r = run(
        {"--seskupit", "zakazky", "--pohyby", "vysledek", "--skupina", "z1", "--format", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error;
    QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(o.value("PohybyText").toString(), "Pohyby HV za Z1 - Stavba \"Most\"");
    EXPECT_EQ(o.value("SoucetMD").toString(), "1000.0000");
    EXPECT_EQ(o.value("SoucetD").toString(), "1250.5000");
    EXPECT_EQ(o.value("Obrat").toString(), "250.5000"); // the group's HospVysl
    const QJsonArray radky = o.value("Radky").toArray();
    ASSERT_EQ(radky.size(), 2); // the opening balance is no movement
    EXPECT_EQ(radky[0].toObject().value("Cislo").toInt(), 2);
    EXPECT_EQ(radky[0].toObject().value("RokCislo").toString(), "002");
    // Zakazka keeps the journal's own spelling z1.
    EXPECT_EQ(radky[1].toObject().value("Zakazka").toString(), "z1");

    r = run({"--seskupit", "zakazky", "--pohyby", "5xxxxx", "--skupina", "", "--format", "csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList csv = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 2) << r.out.toStdString(); // the undated line is absent
    EXPECT_TRUE(csv[1].startsWith("4;2019-04-02;ID;")) << csv[1].toStdString();

    // Without grouping and without --typ, the run exits 1 with a message naming --typ naklady.
    // --typ vynosy gives the D total of 1 250.50.
    r = run({"--pohyby", "xxxxxx"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("--typ naklady")) << r.err.toStdString();
    r = run({"--pohyby", "xxxxxx", "--typ", "vynosy", "--format", "text"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Součet D:  1 250,50")) << r.out.toStdString();
    // --skupina alone is a command-line error (2), while --pohyby under grouping without --skupina
    // fails at run time (1).
    EXPECT_EQ(run({"--skupina", "Z1"}).exitCode, 2);
    EXPECT_EQ(run({"--seskupit", "zakazky", "--pohyby", "518300"}).exitCode, 1);
}

// The batch output of a journal with many groups, byte for byte as the
// program wrote it before its output was streamed group by group. The files
// under data/batch were written by that program; ARVELO_UPDATE_GOLDEN=1
// rewrites them after an intended change of the output.
class BatchGolden : public Batch {
protected:
    // The journal uses 41 orders: Z0 to Z39, plus Řez-01, whose name holds a quote and a
    // semicolon, the CSV output's separator.
    void SetUp() override {
        agenda.standardYears();
        std::vector<test::Kod> orders;
        for (int z = 0; z < 40; ++z) {
            orders.push_back(
                {QStringLiteral("Z%1").arg(z), QStringLiteral("Zakázka č. %1").arg(z)});
        }
        orders.push_back({QStringLiteral("Řez-01"), QStringLiteral("Řez \"A\"; dřevo")});
        agenda.codes("002", "ZAKAZKY", orders);
        // std::mt19937 with a fixed seed yields the same sequence everywhere, so every run builds
        // the same journal. The stored files depend on each call to random() below, so adding,
        // dropping or reordering a call changes the data.
        std::mt19937 random(20261211);
        const char* const accounts[] = {"501100", "518300", "518400", "521000",
                                        "602100", "604000", "211000"};
        std::vector<test::Radek> lines;
        for (int i = 1; i <= 1500; ++i) {
            const char* md = accounts[random() % 7];
            const char* d = accounts[random() % 7];
            // cents runs from 1 to 10 000 000 and is written as units plus a two-digit remainder.
            // For example, 1234567 gives 12345.67, and 5 gives 0.05.
            const long long cents = 1 + random() % 10000000;
            // About one line in nine gets the lower-case řez-01, and of the rest about one in
            // seven has no order. The ternary calls random() only for the branches it reaches.
            const QString order = random() % 9 == 0   ? QStringLiteral("řez-01")
                                  : random() % 7 == 0 ? QString()
                                                      : QStringLiteral("Z%1").arg(random() % 40);
            // Dates run from 2019-01-01 plus 0 to 364 days, and every 50th line is XP.
            lines.push_back(
                {i, QDate(2019, 1, 1).addDays(qint64(random() % 365)), QString::fromLatin1(md),
                 QString::fromLatin1(d),
                 QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0')),
                 i % 50 == 0 ? QStringLiteral("XP") : QStringLiteral("ID"), order});
        }
        agenda.journal("002", lines);
    }
};

TEST_F(BatchGolden, OutputIsByteIdenticalInEveryFormat) {
    const QString folder = QStringLiteral(ARVELO_SOURCE_DIR "/tests/compute/data/batch/");
    const bool update = qEnvironmentVariableIsSet("ARVELO_UPDATE_GOLDEN");
    QTemporaryDir dir;
    // Three groupings times three formats make nine files; the empty grouping is named
    // nerozdelena.
    for (const char* grouping : {"zakazky", "mesice", ""}) {
        for (const char* format : {"json", "csv", "text"}) {
            const QString name = QStringLiteral("%1.%2").arg(
                *grouping ? QLatin1String(grouping) : QLatin1String("nerozdelena"),
                QLatin1String(format));
            SCOPED_TRACE(name.toStdString());
            QStringList options{"--format", QLatin1String(format), "--vystup", dir.filePath(name)};
            if (*grouping) {
                options << "--seskupit" << QLatin1String(grouping);
            }
            const Result r = run(options);
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            QFile written(dir.filePath(name));
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const QByteArray bytes = written.readAll();
            QFile golden(folder + name);
            // In update mode the stored file takes the program's output and the comparison is
            // skipped.
            if (update) {
                ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
                golden.write(bytes);
                continue;
            }
            ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
            EXPECT_TRUE(bytes == golden.readAll())
                << "differs from " << golden.fileName().toStdString()
                << "; written: " << dir.filePath(name).toStdString();
            // HasFailure covers the whole test so far, so after any mismatch the temporary folder
            // and its written files are kept.
            dir.setAutoRemove(!HasFailure());
        }
    }
}

} // namespace
