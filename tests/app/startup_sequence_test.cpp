/*
 * Drives SpustitModul, the module start, against a host data root and a scripted prompt seam, and
 * checks the start context it fills, the messages it raises and the folders it leaves behind. The
 * fixture builds one agenda whose year is double entry, plus a program folder holding setup files
 * and an InsMon.ini copy rule. arguments() builds host-style parameters so that each test changes
 * only the version or the year folder. Refused starts must leave either nothing under Nvk or only
 * the installation copy. Two tests run the built program as a process, and one tests TNoveSlozky
 * directly.
 */
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "app/startup.h"
#include "test_support.h"
#include "support/permissions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace arvelo;
using namespace arvelo::app;

namespace {

// A host data root with one double-entry agenda and a program folder with
// its shipped files.
class StartupSequence : public ::testing::Test {
protected:
    // Each test builds its folders under this root in SetUp; root() ends with a slash, because
    // every path here is made by plain concatenation onto it.
    test::HostData host;
    ScriptedPrompts prompts;
    // data is constructed with prompts, so prompts must be declared above it: members are
    // initialized in declaration order.
    THlavniData data{prompts, test::czech()};
    QString program() const { return host.root() + "program/"; }
    // Set in SetUp from the path addYear returns; arguments() uses it when no year is passed.
    QString yearFolder;

    void SetUp() override {
        // Year 001 of agenda 001 is double entry with fiscal bounds a year apart; tests that need
        // another year overwrite its ROK.INI or add year 002.
        yearFolder =
            host.addYear("001", "001",
                         {{"Účetní rok", "2026"},
                          {"Podvojné účetnictví", "Y"},
                          {"Hospodářský rok od", "46022"}, // 1.1.2026, stored one day lower
                          {"Hospodářský rok do", "46386"}});
        host.setAgenda("001", {{"Název-obchodní", "Pila s.r.o."}, {"IČO", "27074358"}});
        // setup.ini and the PrintFrm form are the shipped files; the InsMon.ini rule copies
        // PrintFrm to Nvk/Arvelo/PrintFrm under the data root, which the success test reads as
        // AdresarFormularu and the failure tests expect to survive.
        test::writeText(program() + "SetupDat/setup.ini", "[INSTALL]\r\nSIGN=7\r\n");
        test::writeText(program() + "SetupDat/PrintFrm/_VYSLED.PTS", "t");
        test::writeText(
            program() + "InsMon.ini",
            "[COPY]\r\nSource1=PrintFrm\r\nDest1=%MONEYDATA%\\Nvk\\Arvelo\\PrintFrm\r\n");
    }

    // Each parameter sits between ?NAME= and ?NAME; the default year is yearFolder, and the split
    // MAIN argument must be rejoined by the start, as AdresarHlavni shows.
    QStringList arguments(const QString& version = "11,06 build 1",
                          const QString& year = QString()) const {
        // As the host passes them: the folder with a blank splits into arguments.
        return {"?MAIN=" + host.root() + "Money",
                "S3/?MAIN",
                "?AKTROK=" + (year.isEmpty() ? yearFolder : year) + "?AKTROK",
                "?MVERZE=" + version + "?MVERZE",
                "?AKTDATUMM=10.12.2026?AKTDATUMM",
                "?AKTHESLO=?AKTHESLO",
                "?AKTCFGNAME=Jan/Novák?AKTCFGNAME"};
    }
    // True for anything at that path, a file as well as a folder.
    bool userFolderExists() const { return QFileInfo::exists(host.root() + "Nvk"); }
    // A start that failed after the installation copy leaves the copy whole (another start
    // may be using it already) and removes only its empty folders.
    void expectOnlyTheInstallationCopyLeft() const {
        // The copied form keeps the content "t" written into the program folder.
        EXPECT_EQ(test::readAll(host.root() + "Nvk/Arvelo/PrintFrm/_VYSLED.PTS"), "t");
        EXPECT_FALSE(QFileInfo::exists(host.root() + "Nvk/Arvelo/Setting"));
        EXPECT_FALSE(QFileInfo::exists(host.root() + "Nvk/Arvelo/Temp"));
    }
};

TEST_F(StartupSequence, SucceedsOnADoubleEntryAgenda) {
    // ASSERT, so the context checks below never run on a failed start.
    ASSERT_TRUE(SpustitModul(data, arguments(), program()));
    EXPECT_TRUE(prompts.messages.empty());
    const TKontextSpusteni& k = data.Kontext;
    EXPECT_EQ(k.AdresarProgramu, program());
    // The two MAIN pieces joined with a single blank: "Money" and "S3/" give "Money S3/".
    EXPECT_EQ(k.AdresarHlavni, host.root() + "Money S3/");
    EXPECT_EQ(k.AdresarAgendy, host.agenda("001"));
    // The data root is where Nvk/Arvelo/Setting, Temp and the form copy are created.
    EXPECT_EQ(k.AdresarDat, host.root());
    // The slash in the configuration name becomes an underscore so that it can name the options
    // file below, while Parametr still returns the raw value.
    EXPECT_EQ(k.NazevKonfigurace, "Jan_Novák");
    EXPECT_EQ(k.DatumMoney, QDate(2026, 12, 10));
    EXPECT_EQ(k.SouborVoleb, host.root() + "Nvk/Arvelo/Setting/Jan_Novák.ini");
    EXPECT_TRUE(QFileInfo(k.AdresarNastaveni).isDir());
    EXPECT_TRUE(QFileInfo(k.AdresarTemp).isDir());
    EXPECT_EQ(test::readAll(k.AdresarFormularu + "_VYSLED.PTS"), "t");
    EXPECT_EQ(data.NazevAgendy, "Pila s.r.o.");
    EXPECT_EQ(data.ICOAgendy, "27074358");
    EXPECT_FALSE(data.MaObdobiDPH());
    EXPECT_TRUE(data.Zaneprazdneno);
    EXPECT_EQ(data.Parametr("aktcfgname"), std::optional<QString>("Jan/Novák"));
    // Seven arguments give six records, because the MAIN parameter spans two arguments and counts
    // once.
    EXPECT_EQ(data.mtParametry.recordCount(), 6);
    // The working notice was hidden at the end.
    EXPECT_FALSE(prompts.workingVisible);
}

TEST_F(StartupSequence, WithoutParametersReportsMainAndOffersHelp) {
    // Answering Yes to the error's question opens the help document.
    prompts.answers = {Answer::Yes};
    EXPECT_FALSE(SpustitModul(data, {}, program()));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompts.messages[0].buttons, Buttons::YesNo);
    // Each missing parameter is listed in the form ?NAME=<Name>?NAME, with lines ended by \r.
    EXPECT_TRUE(prompts.messages[0].text.contains("Chybějící parametr: ?MAIN=<Main>?MAIN\r\r"));
    // The help document is insmon.html in the program folder.
    EXPECT_EQ(prompts.openedDocuments, std::vector<QString>{program() + "insmon.html"});
    // Parameters are checked before any folder is created.
    EXPECT_FALSE(userFolderExists());
}

TEST_F(StartupSequence, HelpIsNotOpenedWhenDeclined) {
    // No answer is queued, so the question is not answered Yes and no document opens; with only
    // MAIN given, AKTROK is still reported missing.
    EXPECT_FALSE(SpustitModul(data, {"?MAIN=/x/?MAIN"}, program()));
    EXPECT_TRUE(prompts.messages[0].text.contains("?AKTROK=<AktRok>?AKTROK"));
    EXPECT_TRUE(prompts.openedDocuments.empty());
}

TEST_F(StartupSequence, NonDoubleEntryAgendaIsRefusedAndLeavesNoEmptyFolder) {
    // Only the double-entry flag changes; the bounds stay valid, so the warning comes from the
    // double-entry check alone.
    test::writeText(yearFolder + "ROK.INI",
                    test::iniText("Global", {{"Podvojné účetnictví", "N"},
                                             {"Hospodářský rok od", "46022"},
                                             {"Hospodářský rok do", "46386"}}));
    EXPECT_FALSE(SpustitModul(data, arguments(), program()));
    EXPECT_EQ(prompts.texts(MessageKind::Warning),
              QStringList{"Litujeme, ale tento doplněk je možné spustit pouze v agendě, která je "
                          "vedena v podvojném účetnictví."});
    // The refusal comes after the installation copy, so the copy remains but the empty Setting and
    // Temp folders go.
    expectOnlyTheInstallationCopyLeft();
}

TEST_F(StartupSequence, OldHostVersionIsRefusedAndLeavesNoEmptyFolder) {
    // "10,50 build 7" is older than the supported version.
    EXPECT_FALSE(SpustitModul(data, arguments("10,50 build 7"), program()));
    const QStringList errors = prompts.texts(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Tato verze Money není v tomto programu podporována."));
    // The message shows the version as a number, "10,5", not as the raw argument text.
    EXPECT_TRUE(errors[0].contains("Aktuálně nainstalovaná verze Money: 10,5\r"));
    expectOnlyTheInstallationCopyLeft();
}

TEST_F(StartupSequence, UncreatableDataFolderIsReported) {
    // A file stands where the user's folder would go.
    test::writeText(host.root() + "Nvk", "not a folder");
    EXPECT_FALSE(SpustitModul(data, arguments(), program()));
    // The reported folder is Setting, the first one under Nvk that the start creates, shown with a
    // trailing slash.
    EXPECT_EQ(prompts.texts(MessageKind::Error),
              QStringList{"Nelze vytvořit adresář " + host.root() + "Nvk/Arvelo/Setting/"});
}

TEST_F(StartupSequence, UnwritableDataRootIsReported) {
    // Without write permission Nvk cannot be created; where permissions are ignored, the root
    // stays writable and the checks are skipped.
    QFile::setPermissions(host.root(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(host.root()).isWritable();
    if (!writable) {
        EXPECT_FALSE(SpustitModul(data, arguments(), program()));
        EXPECT_EQ(prompts.texts(MessageKind::Error),
                  QStringList{"Nelze vytvořit adresář " + host.root() + "Nvk/Arvelo/Setting/"});
    }
    // Write permission is restored before the skip, so the root can still be cleaned up either
    // way.
    QFile::setPermissions(host.root(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ARVELO_SKIP_IF_PERMISSIONS_IGNORED(writable);
}

TEST_F(StartupSequence, YearFolderOfAnotherShapeCreatesNothingRelative) {
    // With the working folder at the root, any folder created from a relative path would appear
    // under root and be caught below.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(host.root()));
    EXPECT_FALSE(
        SpustitModul(data, arguments("11,06", host.root() + "AGENDA.001/2026"), program()));
    // The working folder is restored before the checks, so later tests start from where they
    // began.
    QDir::setCurrent(cwd);
    EXPECT_EQ(prompts.texts(MessageKind::Error),
              QStringList{"Parametr AKTROK (" + host.root() +
                          "AGENDA.001/2026/) neoznačuje složku účetního roku "
                          "(…/AGENDA.nnn/ROK.nnn/)."});
    EXPECT_FALSE(userFolderExists());
    EXPECT_FALSE(QFileInfo::exists(host.root() + "Nvk"));
}

// A year that is not there, or whose fiscal bounds are unusable, would give an
// empty statement "od 31.12.1899" or one of a year far beyond any book.
TEST_F(StartupSequence, AMissingYearOrUnusableBoundsStopTheStart) {
    // A null od means ROK.INI gets no bounds; folder false removes ROK.002; a null message checks
    // only the prefix, because no fixed dates are expected for that case.
    struct Case {
        const char* name;
        const char* od;
        const char* do_;
        bool folder;
        const char* message;
    };
    const Case cases[] = {
        {"no folder", "46022", "46386", false, "Složka účetního roku %1 neexistuje."},
        {"no bounds", nullptr, nullptr, true,
         "Hranice hospodářského roku v souboru %1ROK.INI nejsou platné (od 31.12.1899 do "
         "31.12.1899)."},
        {"far future", "100000000", "100000364", true, nullptr},
        {"reversed", "46386", "46022", true,
         "Hranice hospodářského roku v souboru %1ROK.INI nejsou platné (od 31.12.2026 do "
         "01.01.2026)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared per case, so the count below covers only this start.
        prompts.messages.clear();
        // Every case reuses ROK.002 of agenda 001. The folder ends with a slash, so "%1ROK.INI"
        // joins directly.
        const QString folder = host.agenda("001") + "ROK.002/";
        if (c.folder && c.od) {
            host.addYear("001", "002",
                         {{"Účetní rok", "2027"},
                          {"Podvojné účetnictví", "Y"},
                          {"Hospodářský rok od", c.od},
                          {"Hospodářský rok do", c.do_}});
        } else if (c.folder) {
            host.addYear("001", "002", {{"Účetní rok", "2027"}, {"Podvojné účetnictví", "Y"}});
        } else {
            // The first case runs before year 002 is ever added, so nothing is there to remove
            // yet; the call also covers a folder left by an earlier case.
            QDir(folder).removeRecursively();
        }
        EXPECT_FALSE(SpustitModul(data, arguments("11,06 build 1", folder), program()));
        const QStringList errors = prompts.texts(MessageKind::Error);
        ASSERT_EQ(errors.size(), 1);
        if (c.message) {
            // %1 is replaced by the year folder path.
            EXPECT_EQ(errors[0], QString::fromUtf8(c.message).arg(folder));
        } else {
            EXPECT_TRUE(errors[0].startsWith("Hranice hospodářského roku")) << errors[0].toStdString();
        }
        // All these checks stop the start before the user folder is made.
        EXPECT_FALSE(userFolderExists());
    }
}

TEST_F(StartupSequence, FailedInstallationCopyLeavesNoFolders) {
    // The destination runs through "blocker", which is made a file, so creating blocker/x fails.
    test::writeText(program() + "InsMon.ini",
                    "[COPY]\r\nSource1=PrintFrm\r\nDest1=%MONEYDATA%\\blocker\\x\r\n");
    test::writeText(host.root() + "blocker", "file");
    EXPECT_FALSE(SpustitModul(data, arguments(), program()));
    EXPECT_EQ(prompts.texts(MessageKind::Error),
              QStringList{"Nelze vytvořit adresář " + host.root() + "blocker/x/"});
    // A failed copy also stops the start before the user folder is created.
    EXPECT_FALSE(userFolderExists());
}

// Two starts at once: what the second one put into a folder the first one created survives
// the first one's failure; only the empty folders go.
TEST(NewFolders, FailedStartRemovesOnlyFoldersThatAreStillEmpty) {
    // Each scope ends with slozky destroyed; after that, folders it created are gone unless
    // something was put in them.
    QTemporaryDir root;
    const QString base = root.path() + "/Nvk/Arvelo/";
    {
        TNoveSlozky slozky;
        ASSERT_TRUE(slozky.vytvorit(base + "Setting"));
        ASSERT_TRUE(slozky.vytvorit(base + "Temp"));
        // Written after creation, as a second start would write into a folder the first one made.
        test::writeText(base + "Setting/Jan.ini", "jiny beh");
    }
    EXPECT_EQ(test::readAll(base + "Setting/Jan.ini"), "jiny beh");
    EXPECT_FALSE(QFileInfo::exists(base + "Temp"));

    {
        TNoveSlozky slozky;
        // A nested path is created in two new levels, and both are removed, not just the
        // innermost.
        ASSERT_TRUE(slozky.vytvorit(root.path() + "/Prazdna/Vnorena"));
    }
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/Prazdna"));
}

// The real program: without parameters it reports the missing "MAIN" and ends
// with a non-zero status; without a display the report goes to the error output.
TEST(Program, WithoutParametersEndsWithAFailureStatus) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run with no display, so its report goes to the error
    // output.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(ARVELO_PROGRAM, {});
    // Allows up to 60 seconds for the program to end.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError())
                    .contains("Chybějící parametr: ?MAIN=<Main>?MAIN"));
}

} // namespace

// A single-dash option used to be taken as a host argument and ignored.
TEST(Program, UnknownOptionEndsWithTheUsage) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    // "-format" has a single dash, so it must be rejected as unknown, not taken as a host
    // argument.
    process.start(ARVELO_PROGRAM, {"?MAIN=/m/?MAIN", "-format", "json"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // Exit code 2 marks a usage error.
    EXPECT_EQ(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // Qt may warn before (XDG_RUNTIME_DIR).
    EXPECT_TRUE(err.contains("Neznámá volba: -format\nPoužití:\n")) << err.toStdString();
}
