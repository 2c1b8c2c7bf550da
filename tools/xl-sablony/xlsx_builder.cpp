/*
 * Turns a TSesitSablony into an Office Open XML spreadsheet package. Zapsat first renders each
 * sheet with listXml, which fills a shared TRetezce table as it goes, so the shared-strings part
 * can only be produced after every sheet. It then builds the content types, relationships and
 * workbook parts, and the styles part from stylyXml. Every part is handed to TZapisBalicku, which
 * is closed at the end. Style i becomes font i, border i and cellXfs entry i, with fill i + 2 when
 * it has a fill, so a cell's style number is written directly as its s attribute. Conditional
 * formats become dxf entries that rules refer to by position.
 */
#include "xl-sablony/xlsx_builder.h"

#include "ui/workbook_writer.h"
#include "ui/xlsx_package.h"
#include "ui/xlsx_references.h"
#include "ui/xlsx_xml.h"

#include <QHash>

namespace arvelo::nastroje {

namespace {

using ui::xlsx::PridatCislo;
using ui::xlsx::PridatText;

const char* const kHlavicka = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* const kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Returns ` name="value"` with its leading space; the value goes through PridatText like every
// other text this file writes into XML.
QByteArray atribut(const char* jmeno, const QString& hodnota) {
    QByteArray o = " ";
    o += jmeno;
    o += "=\"";
    PridatText(o, hodnota);
    o += '"';
    return o;
}

// Renders a number through PridatCislo, for attributes and cell values.
QByteArray cislo(double d) {
    QByteArray o;
    PridatCislo(o, d);
    return o;
}

// An empty list produces no dxfs element at all. The children follow the schema order: font,
// numFmt, fill, border. A format code gets id 200 plus its position in the list, so the third
// entry gets 202, apart from the 164+ ids used in numFmts.
QByteArray formatyPodminekXml(const std::vector<TStylBunky>& formaty) {
    if (formaty.empty()) {
        return {};
    }
    QByteArray o = "<dxfs count=\"" + QByteArray::number(int(formaty.size())) + "\">";
    for (const TStylBunky& f : formaty) {
        o += "<dxf><font>";
        if (f.tucne) {
            o += "<b/>";
        }
        if (f.kurziva) {
            o += "<i/>";
        }
        if (!f.barvaPisma.isEmpty()) {
            o += "<color" + atribut("rgb", f.barvaPisma) + "/>";
        }
        o += "</font>";
        if (!f.format.isEmpty()) {
            o += "<numFmt numFmtId=\"" + QByteArray::number(200 + int(&f - formaty.data())) + '"' +
                 atribut("formatCode", f.format) + "/>";
        }
        // In a differential format, a solid fill takes its colour from bgColor, not fgColor.
        if (!f.vypln.isEmpty()) {
            o += "<fill><patternFill patternType=\"solid\"><bgColor" + atribut("rgb", f.vypln) +
                 "/></patternFill></fill>";
        }
        if (f.horniCara) {
            o += "<border><top style=\"thin\"><color auto=\"1\"/></top></border>";
        }
        o += "</dxf>";
    }
    o += "</dxfs>";
    return o;
}

// Writes one font, one border and one xf per style, plus one fill entry per style; a style without
// a fill gets an unused "none" entry. Custom format codes are numbered from 164 in style order. If
// only styles 0 and 2 have one, they get 164 and 165, while style 1 keeps its vestavenyFormat. The
// parts follow the styleSheet schema order, and numFmts is left out when no style has a code.
QByteArray stylyXml(const std::vector<TStylBunky>& styly, const std::vector<TStylBunky>& podminky) {
    QByteArray formaty, fonty, vyplne, ramecky, xfs;
    int pocetFormatu = 0;
    for (std::size_t i = 0; i < styly.size(); ++i) {
        const TStylBunky& s = styly[i];
        fonty += "<font>";
        if (s.tucne) {
            fonty += "<b/>";
        }
        if (s.kurziva) {
            fonty += "<i/>";
        }
        fonty += "<sz val=\"" + cislo(s.velikost) + "\"/>";
        if (!s.barvaPisma.isEmpty()) {
            fonty += "<color" + atribut("rgb", s.barvaPisma) + "/>";
        }
        fonty += "<name val=\"Arial\"/><family val=\"2\"/><charset val=\"238\"/></font>";
        vyplne += s.vypln.isEmpty() ? QByteArray("<fill><patternFill patternType=\"none\"/></fill>")
                                    : "<fill><patternFill patternType=\"solid\"><fgColor" +
                                          atribut("rgb", s.vypln) +
                                          "/><bgColor indexed=\"64\"/></patternFill></fill>";
        ramecky += "<border><left/><right/>";
        ramecky += s.horniCara ? "<top style=\"thin\"><color auto=\"1\"/></top>" : "<top/>";
        ramecky +=
            s.dolniCara ? "<bottom style=\"thin\"><color auto=\"1\"/></bottom>" : "<bottom/>";
        ramecky += "<diagonal/></border>";
        int formatId = s.vestavenyFormat;
        if (!s.format.isEmpty()) {
            formatId = 164 + pocetFormatu++;
            formaty += "<numFmt numFmtId=\"" + QByteArray::number(formatId) + '"' +
                       atribut("formatCode", s.format) + "/>";
        }
        // Fills 0 and 1 are the two every workbook reserves.
        const int vypln = s.vypln.isEmpty() ? 0 : int(i) + 2;
        xfs += "<xf numFmtId=\"" + QByteArray::number(formatId) + "\" fontId=\"" +
               QByteArray::number(int(i)) + "\" fillId=\"" + QByteArray::number(vypln) +
               "\" borderId=\"" + QByteArray::number(int(i)) + "\" xfId=\"0\"";
        // formatId 0 is General, so applyNumberFormat is set only for a real format.
        if (formatId) {
            xfs += " applyNumberFormat=\"1\"";
        }
        xfs += " applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\"";
        // An alignment child is written only for a non-default alignment or wrapping; only then is
        // the xf element left open.
        if (s.zarovnani != TStylBunky::Zarovnani::Vychozi || s.zalomit) {
            xfs += " applyAlignment=\"1\"><alignment";
            switch (s.zarovnani) {
            case TStylBunky::Zarovnani::Vlevo:
                xfs += " horizontal=\"left\"";
                break;
            case TStylBunky::Zarovnani::Stred:
                xfs += " horizontal=\"center\"";
                break;
            case TStylBunky::Zarovnani::Vpravo:
                xfs += " horizontal=\"right\"";
                break;
            case TStylBunky::Zarovnani::Vychozi:
                break;
            }
            if (s.zalomit) {
                xfs += " wrapText=\"1\"";
            }
            xfs += "/></xf>";
        } else {
            xfs += "/>";
        }
    }
    // Every fill index is listed, unused ones empty, so that style i keeps fill i + 2.
    QByteArray vsechnyVyplne = "<fill><patternFill patternType=\"none\"/></fill>"
                               "<fill><patternFill patternType=\"gray125\"/></fill>";
    vsechnyVyplne += vyplne;
    QByteArray o = kHlavicka;
    o += "<styleSheet xmlns=\"";
    o += kMain;
    o += "\">";
    if (pocetFormatu) {
        o +=
            "<numFmts count=\"" + QByteArray::number(pocetFormatu) + "\">" + formaty + "</numFmts>";
    }
    o += "<fonts count=\"" + QByteArray::number(int(styly.size())) + "\">" + fonty + "</fonts>";
    o += "<fills count=\"" + QByteArray::number(int(styly.size()) + 2) + "\">" + vsechnyVyplne +
         "</fills>";
    o += "<borders count=\"" + QByteArray::number(int(styly.size())) + "\">" + ramecky +
         "</borders>";
    o += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
         "</cellStyleXfs>";
    o += "<cellXfs count=\"" + QByteArray::number(int(styly.size())) + "\">" + xfs + "</cellXfs>";
    o += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
         "</cellStyles>";
    o += formatyPodminekXml(podminky);
    o += "</styleSheet>";
    return o;
}

// The shared-strings table: index returns a text's position, appending it on first use, so equal
// texts share one entry.
class TRetezce {
public:
    int index(const QString& t) {
        const auto it = m_index.constFind(t);
        if (it != m_index.constEnd()) {
            return it.value();
        }
        m_texty << t;
        m_index.insert(t, int(m_texty.size()) - 1);
        return int(m_texty.size()) - 1;
    }
    QByteArray xml() const {
        QByteArray o = kHlavicka;
        o += "<sst xmlns=\"";
        o += kMain;
        // count and uniqueCount are both written as the number of distinct texts.
        o += "\" count=\"" + QByteArray::number(int(m_texty.size())) + "\" uniqueCount=\"" +
             QByteArray::number(int(m_texty.size())) + "\">";
        for (const QString& t : m_texty) {
            // xml:space="preserve" keeps leading and trailing spaces in the stored text.
            o += "<si><t xml:space=\"preserve\">";
            PridatText(o, t);
            o += "</t></si>";
        }
        o += "</sst>";
        return o;
    }

private:
    QStringList m_texty;
    QHash<QString, int> m_index;
};

// Groups cells by row in a std::map, so rows come out in ascending order. An unreadable address
// throws TChybaPrevodu. The dimension runs from A1 to the largest column and row used, and is at
// least A1.
QByteArray listXml(const TListSesitu& l, bool prvni, TRetezce& retezce) {
    struct TBunka {
        int sloupec;
        const TBunkaSablony* b;
    };
    std::map<int, std::vector<TBunka>> radky;
    int maxSloupec = 1, maxRadek = 1;
    for (const TBunkaSablony& b : l.bunky) {
        int s = 0, r = 0;
        if (!ui::xlsx::CistAdresu(b.adresa, &s, &r)) {
            throw ui::TChybaPrevodu(QStringLiteral("Chybná adresa %1").arg(b.adresa));
        }
        radky[r].push_back({s, &b});
        maxSloupec = std::max(maxSloupec, s);
        maxRadek = std::max(maxRadek, r);
    }
    for (const auto& [r, v] : l.vyskyRadku) {
        // A row that has a height but no cells still gets an empty entry, so its row element is
        // written with that height.
        radky[r];
        maxRadek = std::max(maxRadek, r);
    }
    QByteArray o = kHlavicka;
    o += "<worksheet xmlns=\"";
    o += kMain;
    o += "\" xmlns:r=\"";
    o += kRel;
    o += "\">";
    if (l.prizpusobitSirce) {
        o += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
    }
    o += "<dimension ref=\"A1:" + ui::xlsx::AdresaBunky(maxSloupec, maxRadek).toLatin1() + "\"/>";
    o += "<sheetViews><sheetView workbookViewId=\"0\"";
    if (prvni) {
        o += " tabSelected=\"1\"";
    }
    if (l.zmrazitRadky > 0) {
        // The lower pane begins on the row after the frozen ones; with 5 frozen rows it is "A6".
        const QByteArray vlevoNahore = "A" + QByteArray::number(l.zmrazitRadky + 1);
        o += "><pane ySplit=\"" + QByteArray::number(l.zmrazitRadky) + "\" topLeftCell=\"" +
             vlevoNahore +
             "\" activePane=\"bottomLeft\" state=\"frozen\"/>"
             "<selection pane=\"bottomLeft\" activeCell=\"" +
             vlevoNahore + "\" sqref=\"" + vlevoNahore + "\"/></sheetView>";
    } else {
        o += "/>";
    }
    o += "</sheetViews><sheetFormatPr defaultRowHeight=\"12.75\"/>";
    if (!l.sirkySloupcu.empty()) {
        o += "<cols>";
        for (const auto& [s, sirka] : l.sirkySloupcu) {
            o += "<col min=\"" + QByteArray::number(s) + "\" max=\"" + QByteArray::number(s) +
                 "\" width=\"" + cislo(sirka) + "\" customWidth=\"1\"";
            if (l.skryteSloupce.contains(s)) {
                o += " hidden=\"1\"";
            }
            o += "/>";
        }
        o += "</cols>";
    }
    o += "<sheetData>";
    for (auto& [r, bunky] : radky) {
        // Cells within a row are sorted by column because the row's cells must appear in column
        // order.
        std::sort(bunky.begin(), bunky.end(),
                  [](const TBunka& a, const TBunka& b) { return a.sloupec < b.sloupec; });
        o += "<row r=\"" + QByteArray::number(r) + '"';
        if (const auto it = l.vyskyRadku.find(r); it != l.vyskyRadku.end()) {
            o += " ht=\"" + cislo(it->second) + "\" customHeight=\"1\"";
        }
        o += '>';
        for (const TBunka& c : bunky) {
            const TBunkaSablony& b = *c.b;
            o += "<c r=\"" + ui::xlsx::AdresaBunky(c.sloupec, r).toLatin1() + '"';
            // Style 0 is the default xf, so no s attribute is written for it.
            if (b.styl) {
                o += " s=\"" + QByteArray::number(b.styl) + '"';
            }
            // A formula wins over a number, a number over text, and an empty cell is written bare.
            // Text goes inline only when inlineTexty is set; otherwise it is stored in the
            // shared-strings table.
            if (!b.vzorec.isEmpty()) {
                o += "><f>";
                PridatText(o, b.vzorec);
                o += "</f></c>";
            } else if (b.cislo) {
                o += "><v>" + cislo(*b.cislo) + "</v></c>";
            } else if (!b.text.isEmpty() && l.inlineTexty) {
                o += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
                PridatText(o, b.text);
                o += "</t></is></c>";
            } else if (!b.text.isEmpty()) {
                o += " t=\"s\"><v>" + QByteArray::number(retezce.index(b.text)) + "</v></c>";
            } else {
                o += "/>";
            }
        }
        o += "</row>";
    }
    o += "</sheetData>";
    if (!l.slouceni.isEmpty()) {
        o += "<mergeCells count=\"" + QByteArray::number(int(l.slouceni.size())) + "\">";
        for (const QString& s : l.slouceni) {
            o += "<mergeCell" + atribut("ref", s) + "/>";
        }
        o += "</mergeCells>";
    }
    // Each rule gets its own block. Priorities rise in list order, so for one cell the earlier
    // rule takes precedence.
    int priorita = 1;
    for (const TListSesitu::TPodminka& p : l.podminky) {
        o += "<conditionalFormatting" + atribut("sqref", p.oblast) +
             "><cfRule type=\"expression\" dxfId=\"" + QByteArray::number(p.format) +
             "\" priority=\"" + QByteArray::number(priorita++) + "\"><formula>";
        PridatText(o, p.vzorec);
        o += "</formula></cfRule></conditionalFormatting>";
    }
    o += "<printOptions horizontalCentered=\"1\"/>"
         "<pageMargins left=\"0.4\" right=\"0.4\" top=\"0.6\" bottom=\"0.6\" header=\"0.3\" "
         "footer=\"0.3\"/>";
    // paperSize 9 is A4.
    o += "<pageSetup paperSize=\"9\" orientation=\"";
    o += l.naSirku ? "landscape" : "portrait";
    o += '"';
    if (l.prizpusobitSirce) {
        o += " fitToWidth=\"1\" fitToHeight=\"0\"";
    }
    o += "/>";
    if (!l.zapati.isEmpty()) {
        o += "<headerFooter><oddFooter>";
        PridatText(o, l.zapati);
        o += "</oddFooter></headerFooter>";
    }
    if (!l.zlomy.empty()) {
        o += "<rowBreaks count=\"" + QByteArray::number(int(l.zlomy.size())) +
             "\" manualBreakCount=\"" + QByteArray::number(int(l.zlomy.size())) + "\">";
        // id r - 1 places the break after row r - 1, so row r starts a new printed page.
        for (const int r : l.zlomy) {
            o += "<brk id=\"" + QByteArray::number(r - 1) + "\" max=\"16383\" man=\"1\"/>";
        }
        o += "</rowBreaks>";
    }
    o += "</worksheet>";
    return o;
}

} // namespace

// Sheets are rendered first, because the shared-strings table is only complete afterwards.
void TSesitSablony::Zapsat(const QString& soubor) const {
    TRetezce retezce;
    std::vector<QByteArray> listy;
    for (std::size_t i = 0; i < this->listy.size(); ++i) {
        listy.push_back(listXml(this->listy[i], i == 0, retezce));
    }
    QByteArray typy = kHlavicka;
    typy +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    QByteArray vztahy = kHlavicka;
    vztahy +=
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    QByteArray sesit = kHlavicka;
    sesit += "<workbook xmlns=\"";
    sesit += kMain;
    sesit += "\" xmlns:r=\"";
    sesit += kRel;
    sesit += "\"><workbookPr/><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>";
    // Sheet i + 1 uses rId i + 1 and sheet i + 1.xml; the first sheet is the one marked
    // tabSelected.
    for (std::size_t i = 0; i < listy.size(); ++i) {
        const QByteArray n = QByteArray::number(int(i) + 1);
        typy += "<Override PartName=\"/xl/worksheets/sheet" + n +
                ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
                "worksheet+xml\"/>";
        vztahy += "<Relationship Id=\"rId" + n + "\" Type=\"" + QByteArray(kRel) +
                  "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        sesit += "<sheet" + atribut("name", this->listy[i].nazev) + " sheetId=\"" + n +
                 "\" r:id=\"rId" + n + "\"/>";
    }
    typy += "</Types>";
    // Styles and shared strings take the next two ids: with one sheet they are rId2 and rId3.
    const QByteArray dalsi = QByteArray::number(int(listy.size()) + 1);
    const QByteArray treti = QByteArray::number(int(listy.size()) + 2);
    vztahy += "<Relationship Id=\"rId" + dalsi + "\" Type=\"" + QByteArray(kRel) +
              "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId" + treti + "\" Type=\"" +
              QByteArray(kRel) + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    sesit += "</sheets>";
    if (!jmena.empty()) {
        sesit += "<definedNames>";
        for (const TDefinovaneJmeno& j : jmena) {
            sesit += "<definedName" + atribut("name", j.nazev);
            // A non-negative list index binds the name to that sheet through localSheetId;
            // otherwise the name is workbook-wide.
            if (j.list >= 0) {
                sesit += " localSheetId=\"" + QByteArray::number(j.list) + '"';
            }
            sesit += '>';
            PridatText(sesit, j.hodnota);
            sesit += "</definedName>";
        }
        sesit += "</definedNames>";
    }
    sesit += "<calcPr calcId=\"0\"/></workbook>";

    QByteArray koren = kHlavicka;
    koren +=
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        QByteArray(kRel) + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

    ui::xlsx::TZapisBalicku balicek(soubor);
    balicek.Pridat(QStringLiteral("[Content_Types].xml"), typy);
    balicek.Pridat(QStringLiteral("_rels/.rels"), koren);
    balicek.Pridat(QStringLiteral("xl/workbook.xml"), sesit);
    balicek.Pridat(QStringLiteral("xl/_rels/workbook.xml.rels"), vztahy);
    balicek.Pridat(QStringLiteral("xl/styles.xml"), stylyXml(styly, formatyPodminek));
    for (std::size_t i = 0; i < listy.size(); ++i) {
        balicek.Pridat(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), listy[i]);
    }
    // The shared-strings part is always written, even when every text is inline or there is none.
    balicek.Pridat(QStringLiteral("xl/sharedStrings.xml"), retezce.xml());
    // Zavrit finishes the package once every part has been added.
    balicek.Zavrit();
}

} // namespace arvelo::nastroje
