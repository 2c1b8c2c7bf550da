/*
 * Tests the paper-format list and the INI text class it is read from and saved to. TListFormatu
 * starts with 18 built-in formats and appends user formats taken from the FormatyPapiru section,
 * where PocetFormatu gives the count and each FormatN key holds name, width and height. Saving an
 * unchanged list reproduces the file byte for byte, and edits touch only the affected keys. Other
 * tests cover lookup by size within a tolerance, case-insensitive INI names, a failed save on a
 * full disk and refusing to open a FIFO.
 */
#include "report/model/text_codec.h"
#include "report/paper/formaty_papiru.h"
#include "report/paper/ini_soubor.h"
#include "support/full_disk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace arvelo::report {
namespace {

// Returns a marker instead of empty bytes so that a file that could not be opened never compares
// equal to an empty expectation.
QByteArray Obsah(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Zapis(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_TRUE in a void helper only leaves the helper, so the calling test keeps running after
    // a failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(Formaty, VestaveneFormaty) {
    const TListFormatu list;
    // The built-ins take indexes 0 to 17, so user formats always start at 18.
    ASSERT_EQ(list.Count(), 18);
    EXPECT_EQ(list[0].nazev, QStringLiteral("Uživat. (210 x 297 mm)"));
    EXPECT_EQ(list[8], (TFormatPapiru{QStringLiteral("A4 (210 x 297 mm)"), 826, 1169}));
    EXPECT_EQ(list[3], (TFormatPapiru{QStringLiteral("Letter (8.5 x 11\")"), 850, 1100}));
    EXPECT_EQ(list[15].nazev, QStringLiteral("Obálka otoč.(114 x 162 mm)"));
    EXPECT_EQ(list[17].vyska, 896);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_LE(list[i].nazev.size(), kMaxDelkaNazvuFormatu) << i;
}

TEST(Formaty, IniSDvemaUzivatelskymiSeZapiseBezZmeny) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SestDLL.ini"));
    // Other sections, a comment, odd spacing and the Windows-1250 encoding must all survive.
    const QByteArray original = EncodeWindows1250(QStringLiteral(
        "[Navrhar]\r\nMrizka=1\r\n\r\n; uživatelské formáty\r\n[FormatyPapiru]\r\n"
        "PocetFormatu=2\r\nFormat1=Štítky,400,300\r\nFormat2 = Obálka C6 ,  637,458\r\n"
        "[Jine]\r\nKlic=Hodnota\r\n"));
    Zapis(path, original);

    TListFormatu list = TListFormatu::ZIniSouboru(path);
    // 18 built-ins plus the two user formats from PocetFormatu=2.
    ASSERT_EQ(list.Count(), 20);
    EXPECT_EQ(list[18], (TFormatPapiru{QStringLiteral("Štítky"), 400, 300}));
    // Spaces around the key and at the start of the value are dropped, but the space before the
    // comma stays part of the name.
    EXPECT_EQ(list[19], (TFormatPapiru{QStringLiteral("Obálka C6 "), 637, 458}));
    EXPECT_TRUE(list.JeUzivatelsky(18));
    EXPECT_FALSE(list.JeUzivatelsky(17));

    ASSERT_TRUE(list.UlozDoIni(path));
    EXPECT_EQ(Obsah(path), original);

    // Adding a format changes exactly the count and appends its key to the section.
    list.Pridej({QStringLiteral("Etikety, velké"), 500, 250});
    ASSERT_TRUE(list.UlozDoIni(path));
    const QString changed = DecodeWindows1250(Obsah(path));
    EXPECT_TRUE(changed.contains(QStringLiteral("PocetFormatu=3\r\n")));
    EXPECT_TRUE(changed.contains(
        QStringLiteral("Format2 = Obálka C6 ,  637,458\r\nFormat3=\"Etikety, velké\",500,250\r\n"
                       "[Jine]")));
    EXPECT_EQ(TListFormatu::ZIniSouboru(path)[20].nazev, QStringLiteral("Etikety, velké"));

    // Removing one rewrites the keys after it and drops the last.
    EXPECT_FALSE(list.Odeber(3));
    // Removing index 18 shifts the later formats down, so on the next save Format1 and Format2 are
    // rewritten and Format3 is deleted.
    ASSERT_TRUE(list.Odeber(18));
    ASSERT_TRUE(list.UlozDoIni(path));
    const TListFormatu reread = TListFormatu::ZIniSouboru(path);
    ASSERT_EQ(reread.Count(), 20);
    EXPECT_EQ(reread[18].nazev, QStringLiteral("Obálka C6 "));
    EXPECT_FALSE(DecodeWindows1250(Obsah(path)).contains(QStringLiteral("Format3")));
}

TEST(Formaty, ChybejiciKlicANecitelnaCisla) {
    TIniSoubor ini;
    ini.NastavText(QStringLiteral("[formatypapiru]\npocetformatu=3\nFormat1=Jen jméno\n"
                                  "Format3=Dlouhé jméno formátu které přesahuje limit,x,12\n"));
    TListFormatu list;
    list.NactiUzivatelske(ini);
    // PocetFormatu=3 is honoured even though Format2 is missing, giving 18 + 3 entries.
    ASSERT_EQ(list.Count(), 21);
    EXPECT_EQ(list[18], (TFormatPapiru{QStringLiteral("Jen jméno"), 0, 0}));
    // A missing key yields the default user name with zero size.
    EXPECT_EQ(list[19], (TFormatPapiru{QStringLiteral("Uživat. (210 x 297 mm)"), 0, 0}));
    // The over-long name is cut to 31 characters, the unreadable width becomes 0 and the height 12
    // is still read.
    EXPECT_EQ(list[20].nazev.size(), 31);
    EXPECT_EQ(list[20].sirka, 0);
    EXPECT_EQ(list[20].vyska, 12);
}

TEST(Formaty, HledaniPodleRozmeru) {
    TListFormatu list;
    struct Case {
        int w;
        int h;
        const char* name;
    };
    const Case cases[] = {
        {828, 1170, "A4 (210 x 297 mm)"},   {826, 1169, "A4 (210 x 297 mm)"},
        {850, 1100, "Letter (8.5 x 11\")"}, {858, 1111, "Letter (8.5 x 11\")"}, // +0.94 %, +1 %
        {1169, 1652, "A3 (297 x 420 mm)"},
    };
    for (const auto& c : cases) {
        const int i = list.NajdiPodleRozmeru(c.w, c.h);
        EXPECT_EQ(list[i].nazev, QString::fromUtf8(c.name)) << c.w << "x" << c.h;
    }
    // Lookups that match do not add entries.
    EXPECT_EQ(list.Count(), 18);
    const int user = list.NajdiPodleRozmeru(500, 500);
    // A size with no match is appended as a new user format, and its index is returned.
    EXPECT_EQ(user, 18);
    EXPECT_EQ(list[18], (TFormatPapiru{QStringLiteral("uživ. formát"), 500, 500}));
    // 859 is 850 plus 1.06 %, just past the tolerance, so a second user entry is added at 19.
    EXPECT_EQ(list.NajdiPodleRozmeru(859, 1100), 19); // +1.06 %: none fits
}

TEST(Ini, ZmenaJedineHodnotyANovaSekce) {
    TIniSoubor ini;
    ini.NastavText(QStringLiteral("a=1\n[S]\nx = 1 \n\n[T]\ny=2\n"));
    // Section and key names match regardless of case, and the value is trimmed.
    EXPECT_EQ(ini.Hodnota(QStringLiteral("s"), QStringLiteral("X"), QString()),
              QStringLiteral("1"));
    ini.Nastav(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("1"));
    // Setting the same value does not mark the text as changed.
    EXPECT_FALSE(ini.Zmeneno());
    ini.Nastav(QStringLiteral("S"), QStringLiteral("z"), QStringLiteral("3"));
    ini.Nastav(QStringLiteral("N"), QStringLiteral("k"), QStringLiteral("v"));
    // The new key goes after the last key of its section, before the blank line, and the new
    // section is added after a blank line at the end.
    EXPECT_EQ(ini.Text(), QStringLiteral("a=1\n[S]\nx = 1 \nz=3\n\n[T]\ny=2\n\n[N]\nk=v\n"));
    EXPECT_EQ(ini.CeleCislo(QStringLiteral("T"), QStringLiteral("y"), 0), 2);
    EXPECT_EQ(ini.CeleCislo(QStringLiteral("T"), QStringLiteral("q"), 5), 5);
}

TEST(Ini, PlnyDiskNechaSouborJakBylAOznamiChybu) {
    arvelo::test::SmallFileSystem fs;
    ARVELO_REQUIRE_MOUNT(fs);
    const QString cesta = fs.file(QStringLiteral("paper.ini"));
    TIniSoubor ini;
    ini.NastavText(QStringLiteral("[Formaty]\r\nPocet=0\r\n"));
    ASSERT_TRUE(ini.Uloz(cesta));
    const QByteArray stary = arvelo::test::fileBytes(cesta);
    // Once the disk is full, the 500 added keys make the new text larger than any free space.
    ASSERT_TRUE(fs.fill());
    for (int i = 0; i < 500; ++i)
        ini.Nastav(QStringLiteral("Formaty"), QStringLiteral("Format%1").arg(i),
                   QStringLiteral("uživatelský formát %1,500,500").arg(i));
    EXPECT_FALSE(ini.Uloz(cesta));
    EXPECT_EQ(arvelo::test::fileBytes(cesta), stary);
    // A failed save must leave no temporary file beside the original.
    EXPECT_EQ(fs.entries(), QStringList{QStringLiteral("paper.ini")});
}

// Opening a FIFO for reading would wait for a writer for ever.
TEST(Ini, RouraSeNecte) {
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("paper.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(cesta).constData(), 0600), 0);
    TIniSoubor ini;
    EXPECT_FALSE(ini.Nacti(cesta));
}

} // namespace
} // namespace arvelo::report
