/*
 * Tests how TSestava finds, loads and saves its template file. The cases cover normalising the
 * name and folder, keeping one backup over repeated saves, reading UTF-8 and Windows-1250 text,
 * missing files, failed saves, a full disk, templates held in memory with event handlers, and the
 * three outcomes of save-as. TDialogy replaces the user dialogs: it records each message and
 * question as caption|text and answers with preset values. Tests can therefore check both the
 * returned error code and what the user would have seen. The fixture points the report at a fresh
 * temporary folder under the name faktura and collects every error code passed to OnError.
 */
#include "qt_tisk.h"
#include "report/model/text_codec.h"
#include "report/template/sestava.h"
#include "report/template/soubor_predlohy.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace arvelo::report {
namespace {

// Records what the report would show the user. Every question gets the preset odpoved, and the
// save-as dialog returns the preset soubor; an empty soubor is the cancel case.
class TDialogy : public TSestDialogy {
public:
    QStringList zpravy;
    QStringList otazky;
    TOdpoved odpoved = TOdpoved::Ne;
    QString soubor;
    QString start;
    void Zprava(TDruh, const QString& caption, const QString& text) override {
        zpravy.append(caption + QLatin1Char('|') + text);
    }
    TOdpoved Otazka(const QString& caption, const QString& text, bool) override {
        otazky.append(caption + QLatin1Char('|') + text);
        return odpoved;
    }
    // Keeps the path the dialog was opened with, so a test can check which file save-as offered
    // first.
    QString UlozitJako(const QString&, const QString&, const QString& s) override {
        start = s;
        return soubor;
    }
};

// Returns a marker rather than empty bytes when the file cannot be opened, so an absent file never
// compares equal to an expected empty template.
QByteArray Obsah(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE inside a void helper returns only from the helper; the calling test goes on after a
// failed open.
void Zapis(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SouborPredlohy : public ::testing::Test {
protected:
    // ReportDirIgnore is cleared because its default of true would make TemplatePath use
    // SlozkaProgramu instead of the temporary folder. The handler stores each error as an int, so
    // tests compare numeric codes: 4 for a failed load and 5 for a failed save.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        r.Dialogy = &dialogy;
        r.SetReportDir(dir.path());
        r.ReportDirIgnore = false;
        r.SetReportName(QStringLiteral("faktura"));
        r.OnError = [this](TSestava&, TSestError e) {
            chyby.append(static_cast<int>(e));
            return true;
        };
    }
    QTemporaryDir dir;
    TDialogy dialogy;
    TSestava r;
    QList<int> chyby;
};

TEST(Umisteni, JmenoSlozkaACesta) {
    TSestava r;
    struct Case {
        const char* name;
        const char* stored;
    };
    // Any extension is replaced by .pts and an upper-case PTS is lowered. A dot inside a folder
    // name is left alone, and an empty name stays empty rather than becoming .pts.
    const Case cases[] = {{"faktura", "faktura.pts"},
                          {"faktura.txt", "faktura.pts"},
                          {"a.b/faktura", "a.b/faktura.pts"},
                          {"x.PTS", "x.pts"},
                          {"", ""}};
    for (const auto& c : cases) {
        r.SetReportName(QString::fromLatin1(c.name));
        EXPECT_EQ(r.ReportName(), QString::fromLatin1(c.stored)) << c.name;
    }
    r.SetReportName(QStringLiteral("x"));
    // A trailing slash is added when missing. An empty folder stays empty, and a folder already
    // ending in a backslash is kept as given.
    r.SetReportDir(QStringLiteral("/data/sestavy"));
    EXPECT_EQ(r.ReportDir(), QStringLiteral("/data/sestavy/"));
    r.SetReportDir(QString());
    EXPECT_EQ(r.ReportDir(), QString());
    r.SetReportDir(QStringLiteral("C:\\Sestavy\\"));
    EXPECT_EQ(r.ReportDir(), QStringLiteral("C:\\Sestavy\\"));

    // While ReportDirIgnore keeps its default, the template path is built on SlozkaProgramu;
    // ReportDir counts only after the flag is cleared.
    r.SetReportDir(QStringLiteral("/data/sestavy"));
    r.SlozkaProgramu = QStringLiteral("/opt/arvelo");
    EXPECT_TRUE(r.ReportDirIgnore); // the default
    EXPECT_EQ(r.TemplatePath(), QStringLiteral("/opt/arvelo/x.pts"));
    r.ReportDirIgnore = false;
    EXPECT_EQ(r.TemplatePath(), QStringLiteral("/data/sestavy/x.pts"));
    // The test expects the alias setter to leave ReportAlias empty.
    r.SetReportAlias(QStringLiteral("alias"));
    EXPECT_EQ(r.ReportAlias(), QString());
}

// The first save finds no file, so it makes no backup. Each later save moves the previous content
// to faktura.BAK, so after three saves the backup holds the second text and no third file exists.
TEST_F(SouborPredlohy, UlozitDvakratDrziJednuZalohu) {
    const QString path = r.TemplatePath();
    r.SetPredloha({QStringLiteral("I,0,\"první\"")});
    ASSERT_EQ(r.SaveTemplate(), TSestError::seOK);
    EXPECT_FALSE(QFile::exists(JmenoZalohy(path)));
    r.SetPredloha({QStringLiteral("I,0,\"druhá\"")});
    ASSERT_EQ(r.SaveTemplate(), TSestError::seOK);
    r.SetPredloha({QStringLiteral("I,0,\"třetí\"")});
    ASSERT_EQ(r.SaveTemplate(), TSestError::seOK);

    // Saved templates are encoded in Windows-1250, with each line ending in CR LF.
    EXPECT_EQ(Obsah(path), EncodeWindows1250(QStringLiteral("I,0,\"třetí\"\r\n")));
    EXPECT_EQ(Obsah(dir.filePath(QStringLiteral("faktura.BAK"))),
              EncodeWindows1250(QStringLiteral("I,0,\"druhá\"\r\n")));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({QStringLiteral("faktura.BAK"), QStringLiteral("faktura.pts")}));
    EXPECT_TRUE(chyby.isEmpty());
}

// The first file is UTF-8 with CR LF endings, the second Windows-1250 with bare LF. Both must
// decode correctly, and the stored lines keep no line ends.
TEST_F(SouborPredlohy, NacteniUtf8I1250) {
    const QString path = r.TemplatePath();
    Zapis(path, QStringLiteral("I,0,\"Účty\"\r\nI,3,2,1,20\r\n").toUtf8());
    EXPECT_EQ(r.LoadTemplate(false), TSestError::seOK);
    EXPECT_EQ(r.Popis, QStringLiteral("Účty"));
    // The I,0 line fills Popis; after the I,3 line the test expects the okTelo section to be
    // visible.
    EXPECT_TRUE(r.PevnyOddil(okTelo).Visible);
    Zapis(path, EncodeWindows1250(QStringLiteral("I,0,\"Žluťoučký\"\nT\n")));
    EXPECT_EQ(r.LoadTemplate(false), TSestError::seOK);
    EXPECT_EQ(r.Popis, QStringLiteral("Žluťoučký"));
    EXPECT_EQ(r.Predloha(), TPredloha({QStringLiteral("I,0,\"Žluťoučký\""), QStringLiteral("T")}));
}

// With false a missing file is only reported and code 4 reaches OnError. With true the user is
// asked whether to create it, and a No leaves the disk untouched.
TEST_F(SouborPredlohy, ChybejiciSouborPriTiskuANavrhu) {
    const QString path = r.TemplatePath();
    EXPECT_EQ(r.LoadTemplate(false), TSestError::seLoadTemplate);
    EXPECT_EQ(
        dialogy.zpravy.value(0),
        QStringLiteral("Chyba|Nebyl nalezen soubor s předlohou tiskové sestavy \"%1\"").arg(path));
    EXPECT_EQ(chyby, QList<int>({4}));

    dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    EXPECT_EQ(r.LoadTemplate(true), TSestError::seLoadTemplate);
    EXPECT_EQ(dialogy.otazky.value(0),
              QStringLiteral("Potvrzení|Nebyl nalezen soubor s předlohou tiskové sestavy "
                             "\"%1\". Založit nový?")
                  .arg(path));
    EXPECT_FALSE(QFile::exists(path));

    // A Yes creates an empty file and the load succeeds; Obsah returning empty bytes rather than
    // its marker shows the file exists with no content.
    dialogy.odpoved = TSestDialogy::TOdpoved::Ano;
    EXPECT_EQ(r.LoadTemplate(true), TSestError::seOK);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Obsah(path), QByteArray());

    // Creation can fail as well: the folder does not exist, so the create-failure message is shown
    // and the load fails.
    r.SetReportDir(dir.filePath(QStringLiteral("neni")));
    EXPECT_EQ(r.LoadTemplate(true), TSestError::seLoadTemplate);
    EXPECT_TRUE(dialogy.zpravy.last().startsWith(
        QStringLiteral("Chyba|Soubor s předlohou se nepodařilo vytvořit. \"")));
}

// With no OnError handler the failure appears as a message. Once a handler is set it receives code
// 5, and no second message is shown.
TEST_F(SouborPredlohy, NeuspesneUlozeni) {
    r.SetReportDir(dir.filePath(QStringLiteral("neni")));
    r.OnError = nullptr;
    EXPECT_EQ(r.SaveTemplate(), TSestError::seSaveTemplate);
    EXPECT_EQ(dialogy.zpravy.value(0),
              QStringLiteral("Chyba|Soubor s předlohou se nepodařilo uložit."));
    int reported = 0;
    r.OnError = [&](TSestava&, TSestError e) {
        reported = static_cast<int>(e);
        return true;
    };
    EXPECT_EQ(r.SaveTemplate(), TSestError::seSaveTemplate);
    EXPECT_EQ(reported, 5);
    EXPECT_EQ(dialogy.zpravy.size(), 1); // OnError instead of the message
}

// The file system is filled only after the first save, so an old template exists and the next save
// has no room to replace it.
TEST_F(SouborPredlohy, PlnyDiskNechaPredlohuJakByla) {
    arvelo::test::SmallFileSystem fs;
    ARVELO_REQUIRE_MOUNT(fs);
    r.SetReportDir(fs.path());
    r.OnError = nullptr;
    r.SetPredloha({QStringLiteral("I,0,\"první\"")});
    ASSERT_EQ(r.SaveTemplate(), TSestError::seOK);
    const QByteArray stara = Obsah(r.TemplatePath());
    ASSERT_TRUE(fs.fill());
    // Three thousand lines make the new template too large for the filled file system, forcing the
    // write to fail.
    TPredloha dlouha;
    for (int i = 0; i < 3000; ++i)
        dlouha.append(QStringLiteral("I,%1,\"řádek předlohy\"").arg(i));
    r.SetPredloha(dlouha);
    EXPECT_EQ(r.SaveTemplate(), TSestError::seSaveTemplate);
    EXPECT_EQ(dialogy.zpravy.value(0),
              QStringLiteral("Chyba|Soubor s předlohou se nepodařilo uložit."));
    // A failed save must keep the old bytes and leave neither a backup nor a temporary file beside
    // them.
    EXPECT_EQ(Obsah(r.TemplatePath()), stara);
    EXPECT_EQ(fs.entries(), QStringList{QStringLiteral("faktura.pts")});
    // Calling the low-level writer directly gives the same outcome: false and an unchanged file.
    EXPECT_FALSE(ZapisSouborPredlohy(fs.file(QStringLiteral("faktura.pts")), dlouha));
    EXPECT_EQ(Obsah(r.TemplatePath()), stara);
}

// With IsStored the template lives in memory. Loading re-parses it, overwriting the Popis set just
// before, and saving succeeds without creating any file.
TEST_F(SouborPredlohy, UlozenaVKomponenteAUdalosti) {
    r.IsStored = true;
    r.SetPredloha({QStringLiteral("I,0,\"uvnitř\"")});
    r.Popis = QStringLiteral("jiný");
    EXPECT_EQ(r.LoadTemplate(false), TSestError::seOK);
    EXPECT_EQ(r.Popis, QStringLiteral("uvnitř")); // re-parsed
    EXPECT_EQ(r.SaveTemplate(), TSestError::seOK);
    EXPECT_FALSE(QFile::exists(r.TemplatePath()));

    // An OnNactiPredlohu handler supplies the template itself and its return value is ignored.
    // OnSetPredloha fires exactly once, for the one SetPredloha call the handler makes.
    int set = 0;
    r.OnSetPredloha = [&](TSestava&) { ++set; };
    r.OnNactiPredlohu = [](TSestava& s) {
        s.SetPredloha({QStringLiteral("I,0,\"z události\"")});
        return false; // the answer does not matter
    };
    EXPECT_EQ(r.LoadTemplate(false), TSestError::seOK);
    EXPECT_EQ(r.Popis, QStringLiteral("z události"));
    EXPECT_EQ(set, 1);

    // OnUlozPredlohu decides the outcome: false gives seSaveTemplate and error 5, true gives seOK.
    // The earlier stored load added no error, so chyby holds only 5.
    r.OnUlozPredlohu = [](TSestava&) { return false; };
    EXPECT_EQ(r.SaveTemplate(), TSestError::seSaveTemplate);
    EXPECT_EQ(chyby, QList<int>({5}));
    r.OnUlozPredlohu = [](TSestava&) { return true; };
    EXPECT_EQ(r.SaveTemplate(), TSestError::seOK);

    // The save-as handler is offered the current TemplatePath and may rewrite it; the new name
    // gets the .pts extension, as SetReportName would give it.
    QString offered;
    r.OnUlozPredlohuJako = [&](TSestava&, QString& soubor) {
        offered = soubor;
        soubor = QStringLiteral("jinde/nova.txt");
        return true;
    };
    const QString before = r.TemplatePath();
    EXPECT_EQ(r.SaveTemplateAs(), TSestError::seOK);
    EXPECT_EQ(offered, before);
    EXPECT_EQ(r.ReportName(), QStringLiteral("jinde/nova.pts"));
}

// Save-as has three outcomes, depending on where the chosen file lies relative to ReportDir.
TEST_F(SouborPredlohy, UlozitJakoTriPripady) {
    r.SetPredloha({QStringLiteral("I,0,\"kopie\"")});
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Podsl")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("jinde")));

    // Cancelled: 5, no message.
    dialogy.soubor.clear();
    // The dialog starts at the current TemplatePath, and cancelling returns the save error without
    // any message.
    EXPECT_EQ(r.SaveTemplateAs(), TSestError::seSaveTemplate);
    EXPECT_EQ(dialogy.start, r.TemplatePath());
    EXPECT_TRUE(dialogy.zpravy.isEmpty());

    // Under ReportDir: the name becomes relative to it.
    dialogy.soubor = dir.filePath(QStringLiteral("Podsl/Nova.pts"));
    EXPECT_EQ(r.SaveTemplateAs(), TSestError::seOK);
    EXPECT_EQ(r.ReportName(), QStringLiteral("Podsl/Nova.pts"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Podsl/Nova.pts"))));

    // Elsewhere: the full path, ReportDir cleared.
    QTemporaryDir other;
    dialogy.soubor = other.filePath(QStringLiteral("cizi.pts"));
    // The flag is set first to show that a save outside ReportDir clears it, so the stored full
    // path is then used as it stands.
    r.ReportDirIgnore = true;
    EXPECT_EQ(r.SaveTemplateAs(), TSestError::seOK);
    EXPECT_EQ(r.ReportDir(), QString());
    EXPECT_FALSE(r.ReportDirIgnore);
    EXPECT_EQ(r.ReportName(), QDir::cleanPath(other.filePath(QStringLiteral("cizi.pts"))));
    EXPECT_TRUE(QFile::exists(other.filePath(QStringLiteral("cizi.pts"))));

    // No ReportDir: the chosen folder becomes it.
    dialogy.soubor = dir.filePath(QStringLiteral("jinde/treti.pts"));
    // The flag is set again. TemplatePath later matching the chosen file shows the save cleared
    // it, since otherwise the path would not be built from the new ReportDir.
    r.ReportDirIgnore = true;
    EXPECT_EQ(r.SaveTemplateAs(), TSestError::seOK);
    // cleanPath drops any trailing slash, so the expected folder has one appended.
    EXPECT_EQ(r.ReportDir(), QDir::cleanPath(dir.filePath(QStringLiteral("jinde"))) + "/");
    EXPECT_EQ(r.ReportName(), QStringLiteral("treti.pts"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("jinde/treti.pts"))));
    EXPECT_EQ(r.TemplatePath(), QDir::cleanPath(dir.filePath(QStringLiteral("jinde/treti.pts"))));
}

// Only the empty name differs between the failing and the passing check, so CheckDataSource
// rejects a template without path and name on that ground alone.
TEST(ChybaSablony, PrazdnaPredlohaBezCesty) {
    TDialogy dialogy;
    TSestava r;
    r.Dialogy = &dialogy;
    r.OnGetData = [](TSestavaD&) {};
    r.SlozkaProgramu = QStringLiteral("/opt");
    r.SetReportName(QString());
    r.ReportDirIgnore = false;
    EXPECT_FALSE(r.CheckDataSource());
    EXPECT_EQ(dialogy.zpravy.value(0),
              QStringLiteral("Chyba|Není definována cesta a název souboru s předlohou."));
    r.SetReportName(QStringLiteral("x"));
    EXPECT_TRUE(r.CheckDataSource());
}

} // namespace
} // namespace arvelo::report
