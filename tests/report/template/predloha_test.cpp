/*
 * Checks the text template reader and writer. A template is a list of comma-separated records,
 * which TSestava::SetPredloha reads into sections, groups, functions, elements and details, and
 * ZapisPredlohu writes back. The canonical list is used to check every field read and an exact
 * write-read-write round trip. Other tests feed older or malformed spellings, version-dependent
 * renumbering, grids, a shared page setup and detail records, and check what is normalised or
 * dropped. The final test checks that saved picture names settle after one save.
 */
#include "qt_tisk.h"
#include "report/template/predloha_cteni.h"
#include "report/template/predloha_zapis.h"
#include "report/template/sestava.h"

#include <gtest/gtest.h>
#include <limits>

namespace arvelo::report {
namespace {

// A template as the writer puts it: every record kind, quoted texts with quotes inside,
// named and numbered sources, groups, all element kinds.
const char* const kKanonicka[] = {
    R"(I,0,"Přehled ""účtů""")",
    "I,1,6,40,27",
    "I,2,3,850,1100,40,30,50,60,2,10",
    "I,3,0,1,96,1",
    "I,3,1,1,50,1",
    "I,3,2,1,20,1",
    "I,3,3,0,16,3",
    "I,3,4,1,32,1",
    "I,4,0,Ucet,1,30,1,25,1",
    "I,4,1,2,0,10,1,12,0",
    "I,5,3",
    "I,6,0,5,6,0,1,1,0",
    R"(I,7,1,1,1,10,20,300,400,"pozadí, nové.png")",
    R"(F,0,Soucet,"Součet ""částek""",0,"0",2,"#2*2",2,15,2,2)",
    R"(F,1,Popis,"",1,"",0,"'a'+'b'",0,10,0,4)",
    R"(Z,1,0,0,40,800,40,Arial CE,24,0,1,18,5,238,"Nadpis ""sestavy""",0,0,0)",
    R"(Z,5,4,0,0,100,20,Arial,10,12,2,66,0,238,"",0,90,7)",
    R"(H,3,Castka,10,0,100,20,Times New Roman,8,1,0,0,15,0,"",5,0,0)",
    R"(T,2,Ucet,0,0,100,20,Roman 17cpi,10,0,0,1,0,238,"",0,0,0)",
    R"(T,6,Soucet,100,0,100,20,Arial,10,0,0,1,0,238,"",0,0,0)",
    R"(T,2,1,200,0,100,20,Arial,10,0,0,1,0,238,"a,b",0,0,0)",
    "T,7,0,0,20,800,0,,2,0,0,1,0,0",
    "T,8,8,0,0,800,20,,1,4,2,15,8,3",
    R"(T,11,11,0,0,50,50,,1,0,0,48,15,0,"'logo.png',&1")",
    R"(T,12,12,0,0,200,50,,2,0,3,48,15,0,"C:\kody\123",0,90,0)",
    "T,13,13,0,0,100,100,,1,0,0,16,15,4",
    "T,15,0,0,30,800,20",
    R"(K,4,0,0,0,100,20,Arial,10,0,0,0,0,238,"",0,0,0)",
    R"(P,5,3,0,0,100,20,Arial,10,0,1,0,0,238,"Strana %d",0,0,0)",
    R"(S0,3,0,0,0,100,20,Arial,10,0,0,0,0,238,"",0,0,0)",
    R"(U0,5,5,0,0,100,20,Arial,10,0,0,0,0,238,"",0,0,0)",
    R"(S1,1,0,0,0,100,20,Arial,10,0,0,0,0,238,"x",0,0,0)",
};

// Decodes the canonical records as UTF-8, so the Czech letters in the texts survive.
TPredloha Kanonicka() {
    TPredloha lines;
    for (const char* line : kKanonicka)
        lines.append(QString::fromUtf8(line));
    return lines;
}

TEST(Predloha, CteniVsechZaznamu) {
    TSestava r;
    r.SetFieldNames({QStringLiteral("Ucet"), QStringLiteral("Castka")});
    r.SetPredloha(Kanonicka());

    // Doubled quotes inside a quoted text read back as one quote each.
    EXPECT_EQ(r.Popis, QStringLiteral("Přehled \"účtů\""));
    EXPECT_EQ(r.Verze.minor, 40);
    const TPageSetup& p = r.PageSetup();
    EXPECT_TRUE(p.nasirko);
    EXPECT_TRUE(p.zmenitelnaOrientace);
    // From "I,2,3,850,1100,40,30,50,60,2,10": paper 850 x 1100, left margin 40, bottom margin 60,
    // and two columns with a gap of 10.
    EXPECT_EQ(p.sirkaPapiru, 850);
    EXPECT_EQ(p.vyskaPapiru, 1100);
    EXPECT_EQ(p.levyOkraj, 40);
    EXPECT_EQ(p.dolniOkraj, 60);
    // With nasirko set, the printable width runs along the paper height: 1100 minus the left 40
    // and right 30 margins gives 1030.
    EXPECT_EQ(p.TisknutelnaSirka(), 1100 - 70);
    EXPECT_EQ(r.Columns, 2);
    EXPECT_EQ(r.ColumnGap, 10);
    EXPECT_TRUE(r.PevnyOddil(okZacatek).Visible);
    EXPECT_EQ(r.PevnyOddil(okZacatek).Height, 96);
    EXPECT_EQ(r.PevnyOddil(okZacatek).Columns, 2);
    EXPECT_FALSE(r.PevnyOddil(okKonec).Visible);
    EXPECT_TRUE(r.Strankovani.poZacatkuSestavy);
    EXPECT_TRUE(r.Strankovani.predKoncemSestavy);
    EXPECT_TRUE(r.Strankovani.konecKPate);
    EXPECT_TRUE(r.Strankovani.bezPatyNaPosledni);
    // Group 0 is keyed by the field name Ucet and group 1 by field number 2; the S1 record's
    // element lands in group 1's header.
    ASSERT_EQ(r.Skupiny().Count(), 2);
    EXPECT_EQ(r.Skupiny()[0].FieldName, QStringLiteral("Ucet"));
    EXPECT_TRUE(r.Skupiny()[0].NewPage);
    EXPECT_EQ(r.Skupiny()[0].Header->Height, 30);
    EXPECT_EQ(r.Skupiny()[1].FieldIndex, 2);
    EXPECT_TRUE(r.PageSetup().zobrazitMrizku);
    EXPECT_EQ(r.Mrizka.x, 5);
    EXPECT_EQ(r.PozadiPredlohy.soubor, QStringLiteral("pozadí, nové.png"));
    EXPECT_EQ(r.PozadiPredlohy.height, 400);

    ASSERT_EQ(r.Funkce().Count(), 2);
    const TRadekFunkce& f = *r.Funkce().Get(0);
    EXPECT_EQ(f.Nazev, QStringLiteral("Soucet"));
    EXPECT_EQ(f.Popis, QStringLiteral("Součet \"částek\""));
    EXPECT_EQ(f.UrovenNulovani, 2);
    EXPECT_EQ(f.Vyraz, QStringLiteral("#2*2"));
    EXPECT_EQ(f.Agregace, 2);
    EXPECT_EQ(r.Funkce().Get(1)->TypVysledku, 1);
    EXPECT_EQ(r.Funkce().Get(1)->FormatCisla, 4);

    const TOddilSestavy& z = r.PevnyOddil(okZacatek);
    // The two Z records are the only elements of the start section.
    ASSERT_EQ(z.ElementCount(), 2);
    const TKolbraReportElement& title = z.Element(0);
    EXPECT_EQ(title.Kind, pkGrafickyText);
    EXPECT_EQ(title.Font.Name, QStringLiteral("Arial CE"));
    EXPECT_EQ(title.Font.Size, 24);
    EXPECT_EQ(title.Font.Style, fsBold);
    EXPECT_EQ(title.Alignment, 2);
    EXPECT_EQ(title.TextFlags, tfViceRadku);
    EXPECT_EQ(title.Flags, 5);
    EXPECT_EQ(title.Text, QStringLiteral("Nadpis \"sestavy\""));
    const TKolbraReportElement& var = z.Element(1);
    EXPECT_EQ(var.Source, 4); // version 6: the total page count
    EXPECT_EQ(var.Font.Color, IndexNaBarvu(12));
    EXPECT_EQ(var.TextFlags, tfPromennaVyska);
    EXPECT_EQ(var.Angle, 90);
    EXPECT_EQ(var.Extra, 7);

    EXPECT_EQ(r.PevnyOddil(okHlava).Element(0).Source, 1); // "Castka"
    const TOddilSestavy& t = r.PevnyOddil(okTelo);
    // The nine T records fill the body in the order given; the last one is a detail element of
    // height 20.
    ASSERT_EQ(t.ElementCount(), 9);
    EXPECT_EQ(t.Element(0).SourceName(), QStringLiteral("Ucet"));
    EXPECT_EQ(t.Element(1).Source, 0); // function "Soucet"
    EXPECT_EQ(t.Element(2).Text, QStringLiteral("a,b"));
    EXPECT_EQ(t.Element(3).PenWidth(), 2);
    EXPECT_EQ(t.Element(4).PenColor, IndexNaBarvu(4));
    EXPECT_EQ(t.Element(4).PenStyle(), 2);
    EXPECT_EQ(t.Element(4).FillColor, IndexNaBarvu(8));
    EXPECT_EQ(t.Element(4).Param, 3);
    // The backslashes in the quoted text are kept as written, not taken as escapes.
    EXPECT_EQ(t.Element(6).Text, QStringLiteral("C:\\kody\\123"));
    EXPECT_EQ(t.Element(6).Angle, 90);
    EXPECT_EQ(t.Element(7).Param, 4);
    EXPECT_EQ(t.Element(8).Kind, pkDetail);
    EXPECT_EQ(t.Element(8).Height, 20);
    EXPECT_EQ(r.Skupiny()[1].Header->Element(0).Text, QStringLiteral("x"));
}

TEST(Predloha, ZapisCteniZapisJeTotozny) {
    TSestava r;
    r.SetFieldNames({QStringLiteral("Ucet"), QStringLiteral("Castka")});
    r.SetPredloha(Kanonicka());
    // The writer reproduces the canonical list exactly, and a report read from that output writes
    // it once more unchanged.
    const TPredloha first = ZapisPredlohu(r);
    EXPECT_EQ(first, Kanonicka());

    TSestava again;
    again.SetFieldNames(r.FieldNames());
    again.SetPredloha(first);
    EXPECT_EQ(ZapisPredlohu(again), first);
}

TEST(Predloha, StarsiZapisSeSjednoti) {
    // Foreign spellings read once and are written in the one fixed form from then on.
    const TPredloha odd = {
        QStringLiteral("T,1,0,0,0,10,10,Arial,-14,99,1,4,0,238,\"abc\"de,1"),
        QStringLiteral("T,11,0,0,0,10,10,,1,0,0,0,15,0,\"'C:\\obr\\logo.bmp', 'x/y.png',#1\""),
        QStringLiteral("T,13,0,0,0,10,10,,1,0,0,0,15,9"),
        QStringLiteral("T,8,0,0,0,10,10,,-5,0,0,0,0,0"),
        QStringLiteral("F,7,,,0,,0,,9,,,9"),
        QStringLiteral("I,6,3,0,-2"),
        QStringLiteral("X,1,2,3"),
        QStringLiteral("I,9,1"),
        QStringLiteral("Q"),
        QString(),
    };
    TSestava r;
    r.SetPredloha(odd);
    const TOddilSestavy& t = r.PevnyOddil(okTelo);
    // The X, I,9 and Q records and the empty line add no elements; only the four T records become
    // elements.
    ASSERT_EQ(t.ElementCount(), 4);
    // Text after the closing quote is joined on, so "abc"de reads as abcde, and the size -14 reads
    // as 10.
    EXPECT_EQ(t.Element(0).Text, QStringLiteral("abcde"));
    EXPECT_EQ(t.Element(0).Font.Size, 10);
    EXPECT_EQ(t.Element(0).Font.Color, kCerna); // index 99 is no palette colour
    EXPECT_EQ(t.Element(0).Alignment, 0);       // bit 2 is ignored
    EXPECT_EQ(t.Element(0).CharPitch, 1);
    // Param 9 on the T,13 record reads as 6, and is written as 6 below.
    EXPECT_EQ(t.Element(2).Param, 6);
    EXPECT_EQ(t.Element(3).PenWidth(), 1);
    // The F record with empty fields gets the name Funkce1 and the defaults checked here.
    const TRadekFunkce& f = *r.Funkce().Get(0);
    EXPECT_EQ(f.Nazev, QStringLiteral("Funkce1"));
    EXPECT_EQ(f.Agregace, 0);
    EXPECT_EQ(f.Presnost, 15);
    EXPECT_EQ(f.DesetinnaMista, 2);
    EXPECT_EQ(f.FormatCisla, 2);
    // "I,6,3,0,-2" yields grid type 0 with 8 x 8 cells.
    EXPECT_EQ(r.Mrizka.typ, 0);
    EXPECT_EQ(r.Mrizka.x, 8);
    EXPECT_EQ(r.Mrizka.y, 8);

    const TPredloha written = ZapisPredlohu(r);
    // Written picture names lose their folders and the blanks after the commas.
    EXPECT_TRUE(written.contains(
        QStringLiteral("T,11,0,0,0,10,10,,1,0,0,0,15,0,\"'logo.bmp','y.png',#1\"")));
    EXPECT_TRUE(written.contains(QStringLiteral("T,13,0,0,0,10,10,,1,0,0,0,15,6")));
    EXPECT_TRUE(
        written.contains(QStringLiteral("T,1,0,0,0,10,10,Arial,10,0,1,0,0,238,\"abcde\",1,0,0")));
    TSestava again;
    // The normalised output is stable: reading and writing it again changes nothing.
    again.SetPredloha(written);
    EXPECT_EQ(ZapisPredlohu(again), written);
}

TEST(Predloha, BarvaMimoPaletuSeZapiseCerne) {
    TSestava r;
    TKolbraReportElement& e = r.PevnyOddil(okTelo).AddElement();
    e.Kind = pkRamecek;
    e.PenColor = 0x123456;
    e.FillColor = IndexNaBarvu(15);
    // Only the kind, the pen colour outside the palette and fill index 15 are set; the expected
    // line is the whole record the writer makes from them.
    EXPECT_EQ(ZapisPrvek(e, QStringLiteral("T")), QStringLiteral("T,8,0,0,0,0,0,,1,0,0,0,15,0"));
}

TEST(Predloha, VerzeNulaNemaRozmerPapiru) {
    TSestava r;
    // A version-0 I,2 record has no paper size, so its fields start at the orientation: nasirko
    // set, margins 40, 30, 50 and 60, and two columns. The paper keeps its 826 x 1169 default.
    r.SetPredloha({QStringLiteral("I,1,0,9,0"), QStringLiteral("I,2,1,40,30,50,60,2,10")});
    const TPageSetup& p = r.PageSetup();
    EXPECT_EQ(p.sirkaPapiru, 826); // unchanged
    EXPECT_EQ(p.vyskaPapiru, 1169);
    EXPECT_EQ(p.levyOkraj, 40);
    EXPECT_EQ(p.pravyOkraj, 30);
    EXPECT_EQ(p.horniOkraj, 50);
    EXPECT_EQ(p.dolniOkraj, 60);
    EXPECT_EQ(r.Columns, 2);
    EXPECT_TRUE(p.nasirko);
}

TEST(Predloha, PrecislovaniPromennychStarychVerzi) {
    struct Case {
        const char* version; // empty: no I,1 record
        int stored;
        int read;
    };
    // With major 1 and minor 5, stored sources 4 and 5 move up by one while 3 stays. Version 0.0
    // moves 7 to 8. Versions 1.0 and 2.0, and a template without a version record, keep the
    // number.
    const Case cases[] = {
        {"I,1,1,5,2", 5, 6}, {"I,1,1,5,2", 4, 5}, {"I,1,1,5,2", 3, 3}, {"I,1,0,0,0", 7, 8},
        {"I,1,1,0,3", 5, 5}, {"I,1,2,0,0", 5, 5}, {"", 4, 4},
    };
    for (const auto& c : cases) {
        TSestava r;
        TPredloha lines;
        if (*c.version)
            lines.append(QString::fromLatin1(c.version));
        lines.append(QStringLiteral("T,5,%1,0,0,10,10,Arial,10,0,0,0,0,238,\"\"").arg(c.stored));
        r.SetPredloha(lines);
        EXPECT_EQ(r.PevnyOddil(okTelo).Element(0).Source, c.read) << c.version << " " << c.stored;
    }
}

TEST(Predloha, PrazdnaPredlohaAChybejiciSkupina) {
    TSestava r;
    // S5 names a group that does not exist, so its element is dropped; the I,3 record only makes
    // the body visible.
    r.SetPredloha({QStringLiteral("I,3,2,1,50"), QStringLiteral("S5,1,0,0,0,1,1,A,1")});
    EXPECT_TRUE(r.PevnyOddil(okTelo).Visible);
    for (int i = 0; i < r.Oddily().Count(); ++i)
        EXPECT_EQ(r.Oddily()[i].ElementCount(), 0);

    // An empty template resets all five sections to hidden, zero height and empty, and the version
    // to major 6.
    r.SetPredloha(TPredloha());
    ASSERT_EQ(r.Oddily().Count(), 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(r.Oddily()[k].Visible);
        EXPECT_EQ(r.Oddily()[k].Height, 0);
        EXPECT_EQ(r.Oddily()[k].ElementCount(), 0);
    }
    EXPECT_EQ(r.Verze.major, 6);
}

TEST(Predloha, ZnakovaMrizka) {
    struct Case {
        int pitch;
        int spacing;
        int x;
        int y;
    };
    // Pitch 0 with spacing 1 gives cells of 10 x 25, pitch 1 with spacing 2 gives 8 x 33, and
    // pitch 2 gives 6 x 16 for spacing 0 and 9 alike.
    const Case cases[] = {{0, 1, 10, 25}, {1, 2, 8, 33}, {2, 0, 6, 16}, {2, 9, 6, 16}};
    for (const auto& c : cases) {
        TSestava r;
        // In every case the I,6 record turns on the character grid and snapping to it.
        r.SetPredloha({QStringLiteral("I,6,1,3,3,%1,%2,0,1").arg(c.spacing).arg(c.pitch)});
        EXPECT_TRUE(r.IsCharacterGrid());
        EXPECT_EQ(r.Mrizka.x, c.x);
        EXPECT_EQ(r.Mrizka.y, c.y);
        EXPECT_TRUE(r.PageSetup().pritahovatKMrizce);
    }
}

TEST(Predloha, IndexPoleMimoSeznamJeNula) {
    TSestava r;
    r.SetFieldNames({QStringLiteral("A"), QStringLiteral("B")});
    // A field index past the two names, an unknown field name and an unknown function name all
    // read as source 0; the unknown field name is still kept as the element's source name.
    r.SetPredloha({QStringLiteral("T,2,5,0,0,1,1,Arial,10,0,0,0,0,238,\"\""),
                   QStringLiteral("T,2,Neni,0,0,1,1,Arial,10,0,0,0,0,238,\"\""),
                   QStringLiteral("T,6,nic,0,0,1,1,Arial,10,0,0,0,0,238,\"\"")});
    EXPECT_EQ(r.PevnyOddil(okTelo).Element(0).Source, 0);
    EXPECT_EQ(r.PevnyOddil(okTelo).Element(1).Source, 0);
    EXPECT_EQ(r.PevnyOddil(okTelo).Element(1).SourceName(), QStringLiteral("Neni"));
    EXPECT_EQ(r.PevnyOddil(okTelo).Element(2).Source, 0);
}

TEST(Predloha, DetailyAJejichZaznamy) {
    auto setup = std::make_shared<TPageSetup>();
    TSestava master(setup);
    TSestDetail detail;
    // Once the detail is attached to the master, the D0 records in the master's template are read
    // into it.
    detail.SetMasterSestava(&master);
    master.SetPredloha({
        QStringLiteral("I,2,0,826,1169,10,10,10,10,1,0"),
        QStringLiteral("D0,I,0,\"Položky\""),
        QStringLiteral("D0,I,2,1,500,500,1,2,3,4,3,5"),
        QStringLiteral("D0,H,1,0,0,0,1,1,Arial,10,0,0,0,0,238,\"hlava\""),
        QStringLiteral("D0,T,1,0,0,0,1,1,Arial,10,0,0,0,0,238,\"řádek\""),
        QStringLiteral("D1,T,1,0,0,0,1,1,Arial,10,0,0,0,0,238,\"cizí\""),
        QStringLiteral("D,T,1"),
    });
    EXPECT_EQ(detail.Popis, QStringLiteral("Položky"));
    EXPECT_EQ(detail.Columns, 3);
    EXPECT_EQ(detail.ColumnGap, 5);
    EXPECT_EQ(master.PageSetup().sirkaPapiru, 826); // a detail leaves the page setup alone
    EXPECT_EQ(master.PageSetup().levyOkraj, 10);
    EXPECT_EQ(detail.PevnyOddil(okHlava).ElementCount(), 0);
    ASSERT_EQ(detail.PevnyOddil(okTelo).ElementCount(), 1);
    EXPECT_EQ(detail.PevnyOddil(okTelo).Element(0).Text, QStringLiteral("řádek"));
    // The detail's body element stays out of the master's body.
    EXPECT_EQ(master.PevnyOddil(okTelo).ElementCount(), 0);

    const TPredloha written = ZapisPredlohu(master);
    EXPECT_TRUE(written.contains(QStringLiteral("D0,I,0,\"Položky\"")));
    // The record of the missing detail is not written back.
    EXPECT_FALSE(written.join(QLatin1Char('\n')).contains(QStringLiteral("cizí")));
    TSestava master2;
    TSestDetail detail2;
    detail2.SetMasterSestava(&master2);
    master2.SetPredloha(written);
    EXPECT_EQ(ZapisPredlohu(master2), written);
}

TEST(Predloha, SdilenaStrankaMeziSestavami) {
    auto setup = std::make_shared<TPageSetup>();
    // a and b share one page setup, so a's I,2 record changes what b reports; own keeps its own
    // default width of 826.
    TSestava a(setup);
    TSestava b(setup);
    a.SetPredloha({QStringLiteral("I,2,0,850,1100,1,2,3,4")});
    EXPECT_EQ(b.PageSetup().sirkaPapiru, 850);
    TSestava own;
    EXPECT_EQ(own.PageSetup().sirkaPapiru, 826);

    // Hostile numbers stay sound.
    own.SetPredloha({QStringLiteral("I,2,0,100,100,2147483647,2147483647,0,0,0,0")});
    EXPECT_EQ(own.Columns, 1);
    // A column count of 0 reads as 1, and the two margins at the int maximum give the lowest int
    // as the printable width.
    EXPECT_EQ(own.PageSetup().TisknutelnaSirka(), std::numeric_limits<int>::min());
}

} // namespace
} // namespace arvelo::report

// A picture is saved by its file name without the folder; a name that is left with blanks or
// line ends around it once the folder is cut is saved trimmed, as reading trims it, so that a
// second save writes what the first did.
TEST(Predloha, JmenaObrazkuSeUkladajiStejneKazdeUlozeni) {
    const struct {
        const char* text;
        const char* ulozeno;
    } pripady[] = {
        {"C:\\obrazky\\logo.bmp", "logo.bmp"},
        {"C:\\obrazky\\\r\r logo.bmp", "logo.bmp"},
        {"logo.bmp,  /tmp/ razitko.png ", "logo.bmp,razitko.png"},
        {"'C:\\a\\ b.bmp',#Obrazek", "' b.bmp',#Obrazek"},
    };
    // In the quoted case the blank before b.bmp stays, since only the folder inside the quotes is
    // cut; in the unquoted cases the line ends and blanks around each name are trimmed away.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text);
        const QString jednou = arvelo::report::JmenaSouboruObrazku(QString::fromUtf8(p.text));
        EXPECT_EQ(jednou, QString::fromUtf8(p.ulozeno));
        EXPECT_EQ(arvelo::report::JmenaSouboruObrazku(jednou), jednou);
    }
}
